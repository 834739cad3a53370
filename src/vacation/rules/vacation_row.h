// The vacation row, table NM_ZELVO: its fields by name, reading whichever row the data set is on.
#pragma once

#include "data/hx_client_data_set.h"

namespace pelvar {

// The values of est_prva.
namespace state {
inline constexpr char kPending[] = "P";
inline constexpr char kApproved[] = "A";
inline constexpr char kNotApproved[] = "N";
inline constexpr char kLiquidated[] = "L";
inline constexpr char kCancelled[] = "C";
inline constexpr char kDisapproved[] = "D";
}  // namespace state

// The aut_mint of a period whose right to vacation has lapsed. Only prescription writes it.
inline constexpr char kPrescribed[] = "PRESC";
// The aut_mint of a vacation that a liquidation pays.
inline constexpr char kLiquidatedElsewhere[] = "LIQVAC";

// A sum or difference of days without its binary noise, so that 15 - (7.3 + 7.7) is zero.
double exactDays(double days);

// These two read any data set with the columns of a vacation row, the history's included.
double daysTaken(const DataSet& row);
bool isPrescribed(const DataSet& row);
// Neither taken nor paid, in time or in money.
bool hasNoDays(const DataSet& row);

struct VacationRow {
    // Declares the fields on the data set.
    explicit VacationRow(HxClientDataSet& dataSet);

    HxClientDataSet& dataSet;

    Field& cod_empr = dataSet["cod_empr"];
    Field& rmt_vaca = dataSet["rmt_vaca"];
    Field& cod_empl = dataSet["cod_empl"];
    Field& nro_cont = dataSet["nro_cont"];
    Field& sec_empl = dataSet["sec_empl"];
    Field& per_disf = dataSet["per_disf"];
    Field& fec_cau1 = dataSet["fec_cau1"];
    Field& fec_cau2 = dataSet["fec_cau2"];
    Field& dia_acum = dataSet["dia_acum"];
    Field& dia_tomt = dataSet["dia_tomt"];
    Field& dia_tomd = dataSet["dia_tomd"];
    Field& fec_dis1 = dataSet["fec_dis1"];
    Field& fec_dis2 = dataSet["fec_dis2"];
    Field& fec_regr = dataSet["fec_regr"];
    Field& ult_suel = dataSet["ult_suel"];
    Field& pro_vari = dataSet["pro_vari"];
    Field& com_dine = dataSet["com_dine"];
    Field& aut_mint = dataSet["aut_mint"];
    Field& fec_pago = dataSet["fec_pago"];
    Field& val_pago = dataSet["val_pago"];
    Field& dia_pagt = dataSet["dia_pagt"];
    Field& dia_pagd = dataSet["dia_pagd"];
    Field& num_cheq = dataSet["num_cheq"];
    Field& cod_enti = dataSet["cod_enti"];
    Field& cod_sucu = dataSet["cod_sucu"];
    Field& act_usua = dataSet["act_usua"];
    Field& act_hora = dataSet["act_hora"];
    Field& act_esta = dataSet["act_esta"];
    Field& fec_soli = dataSet["fec_soli"];
    Field& est_prva = dataSet["est_prva"];
    Field& cod_ccos = dataSet["COD_CCOS"];
    Field& cod_carg = dataSet["COD_CARG"];
    Field& cod_tnom = dataSet["COD_TNOM"];
    Field& cod_gpro = dataSet["COD_GPRO"];
    Field& cod_cenp = dataSet["COD_CENP"];
    Field& cod_arbo = dataSet["COD_ARBO"];
    Field& ide_arbo = dataSet["IDE_ARBO"];
    Field& rmt_nive = dataSet["RMT_NIVE"];
    Field& cod_reem = dataSet["COD_REEM"];
    Field& dia_pres = dataSet["DIA_PRES"];
    Field& adj_vali = dataSet["ADJ_VALI"];
    Field& tip_vaca = dataSet["TIP_VACA"];
    Field& con_tvac = dataSet["CON_TVAC"];

    Field& DtfBasLiq = dataSet["DtfBasLiq"];
    Field& DtfDiasPend = dataSet["DtfDiasPend"];
    Field& DtfNmbEmpleado = dataSet["DtfNmbEmpleado"];
    Field& DtfNmbEmple = dataSet["DtfNmbEmple"];
    Field& DtfApeEmple = dataSet["DtfApeEmple"];
    Field& DtfCodInte = dataSet["DtfCodInte"];
    Field& DtfNmbCcos = dataSet["DtfNmbCcos"];
    Field& DtfNmbCarg = dataSet["DtfNmbCarg"];
    Field& DtfNmbTnom = dataSet["DtfNmbTnom"];
    Field& DtfNmbGpro = dataSet["DtfNmbGpro"];
    Field& DtfNmbCenp = dataSet["DtfNmbCenp"];
    Field& DtfNmbNive = dataSet["DtfNmbNive"];
    Field& DtfNomReem = dataSet["DtfNomReem"];
    Field& DtfFecIngre = dataSet["DtfFecIngre"];
    Field& DtfNmbBanco = dataSet["DtfNmbBanco"];
    Field& DtfNmSucursal = dataSet["DtfNmSucursal"];

    // Company, employee and contract, followed by the given values: the parameters of most queries.
    ValueList contractKey(const ValueList& more = {}) const;
    bool isInState(const char* state) const { return est_prva.asString() == state; }
};

}  // namespace pelvar
