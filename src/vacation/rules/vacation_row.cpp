/*
 * Declares the columns of the vacation row on a data set and supplies the day arithmetic and tests
 * that the save rules share. Constructing a VacationRow adds the fields of kVacationColumns first
 * and then looks up its Field references by name, so a name used there has to be in this table.
 * Stored columns come first and calculated ones after them; the trailing number of a text column
 * is its length. The free functions take a plain DataSet, so they also work on rows that a query
 * has fetched.
 */
#include "vacation/rules/vacation_row.h"

#include <cmath>

namespace pelvar {
namespace {

// clang-format off
constexpr Column kVacationColumns[] = {
    {"cod_empr", Type::Int16,    "Código Empresa",             Required | Key},
    {"rmt_vaca", Type::Int32,    "Secuencial Vacaciones",      Required | Key},
    {"cod_empl", Type::Float,    "Identificación",             Required | Key},
    {"nro_cont", Type::Text,     "Nro. Contrato",              Required | Key, 12},
    {"sec_empl", Type::Int16,    "Secuencial",                 Required | Key},
    {"per_disf", Type::Int16,    "Período",                    Required | Key},
    {"fec_cau1", Type::DateTime, "Fecha Causación Desde",      Required},
    {"fec_cau2", Type::DateTime, "Fecha Causación Hasta",      Required},
    {"dia_acum", Type::Float,    "Días Acumulados",            Required},
    {"dia_tomt", Type::Float,    "Días Tiempo",                Required},
    {"dia_tomd", Type::Float,    "Días Dinero",                Required},
    {"fec_dis1", Type::DateTime, "Fecha Disfrute Desde",       Required},
    {"fec_dis2", Type::DateTime, "Fecha Disfrute Hasta",       Required},
    {"fec_regr", Type::DateTime, "Fecha Regreso",              Required},
    {"ult_suel", Type::Float,    "Ultimo Sueldo",              Required | Money},
    {"pro_vari", Type::Float,    "Promedio Variable",          Required | Money},
    {"com_dine", Type::Float,    "Compensación en Dinero",     Required | Money},
    {"aut_mint", Type::Text,     "Autorización",               Required, 10},
    {"fec_pago", Type::DateTime, "Fecha Pago",                 Required},
    {"val_pago", Type::Float,    "Valor Pago",                 Required | Money},
    {"dia_pagt", Type::Float,    "Días Pago Tiempo",           Required},
    {"dia_pagd", Type::Float,    "Días Pago Dinero",           Required},
    {"num_cheq", Type::Text,     "Nro. Cheque",                Required, 12},
    {"cod_enti", Type::Int16,    "Banco"},
    {"cod_sucu", Type::Int16,    "Sucursal"},
    {"act_usua", Type::Text,     "Usuario",                    Required, 8},
    {"act_hora", Type::DateTime, "Fecha",                      Required},
    {"act_esta", Type::Text,     "Operación",                  Required, 1},
    {"fec_soli", Type::DateTime, "Fecha Solicitud"},
    {"est_prva", Type::Text,     "Estado",                     0, 1},
    {"COD_CCOS", Type::Int16,    "Código Centro de Costos"},
    {"COD_CARG", Type::Text,     "Código Cargo",               0, 6},
    {"COD_TNOM", Type::Int16,    "Código Clase de Nómina"},
    {"COD_GPRO", Type::Int16,    "Código Grupo de Prototipos"},
    {"COD_CENP", Type::Int16,    "Código Centro de Trabajo"},
    {"FEC_RESO", Type::DateTime, "Fecha Resolución"},
    {"NUM_RESO", Type::Text,     "Nro. Resolución",            0, 15},
    {"COD_ARBO", Type::Int16,    "Código del Árbol"},
    {"IDE_ARBO", Type::Text,     "Id. Árbol",                  0, 2},
    {"COD_NIV1", Type::Int32,    "Nivel 1"},
    {"COD_NIV2", Type::Int32,    "Nivel 2"},
    {"COD_NIV3", Type::Int32,    "Nivel 3"},
    {"COD_NIV4", Type::Int32,    "Nivel 4"},
    {"COD_NIV5", Type::Int32,    "Nivel 5"},
    {"COD_NIV6", Type::Int32,    "Nivel 6"},
    {"COD_NIV7", Type::Int32,    "Nivel 7"},
    {"RMT_NIVE", Type::Int32,    "Identificador Nivel"},
    {"COD_REEM", Type::Float,    "Identificación Reemplazo"},
    {"SEC_SOLI", Type::Int32,    "Solicitud Vaciones"},
    {"OBS_ERVA", Type::Text,     "Observaciones",              0, 255},
    {"CAS_CONT", Type::Int32,    "Secuencial WF",              Hidden},
    {"ADJ_GUID", Type::Text,     "Identificador GUID",         0, 36},
    {"DIA_PRES", Type::Float,    "Días de Préstamo"},
    {"ADJ_VALI", Type::Text,     "Validado",                   Hidden, 1},
    {"TIP_VACA", Type::Text,     "Tipo de Vacaciones",         0, 1},
    {"CON_TVAC", Type::Text,     "Continuidad",                0, 1},

    {"DtfBasLiq",      Type::Float,    "Base Liquidación",           Calculated | Money},
    {"DtfDiasPend",    Type::Float,    "Días Pendientes.",           Calculated},
    {"DtfNmbEmpleado", Type::Text,     "Nombre del Empleado",        Calculated, 50},
    {"DtfNmbEmple",    Type::Text,     "Nombres",                    Calculated, 25},
    {"DtfApeEmple",    Type::Text,     "Apellidos",                  Calculated, 25},
    {"DtfCodInte",     Type::Text,     "Cod. Interno",               Calculated, 20},
    {"DtfNmbCcos",     Type::Text,     "Nombre Centro de Costos",    Calculated, 90},
    {"DtfNmbCarg",     Type::Text,     "Nombre Cargo",               Calculated, 40},
    {"DtfNmbTnom",     Type::Text,     "Nombre Clase Nómina",        Calculated, 40},
    {"DtfNmbGpro",     Type::Text,     "Nombre Grupo de Prototipos", Calculated, 40},
    {"DtfNmbCenp",     Type::Text,     "Nombre centro de Trabajo",   Calculated, 40},
    {"DtfNmbNive",     Type::Text,     "Nombre Nivel",               Calculated, 90},
    {"DtfNomReem",     Type::Text,     "Nombre Reemplazo",           Calculated, 65},
    {"DtfFecIngre",    Type::DateTime, "Fecha de Ingreso",           Calculated},
    {"DtfNmbArbol",    Type::Text,     "Nombre Árbol",               Calculated, 50},
    {"DtfNmbEmpresa",  Type::Text,     "Nombre de la empresa",       Calculated, 10},
    {"DtfNmbBanco",    Type::Text,     "Nombre del Banco",           Calculated, 40},
    {"DtfNmSucursal",  Type::Text,     "Nombre Sucursal",            Calculated, 40},
};
// clang-format on

HxClientDataSet& withVacationFields(HxClientDataSet& dataSet) {
    dataSet.addFields(kVacationColumns);
    // Handing back the same data set lets the constructor declare the fields inside its
    // initialiser list.
    return dataSet;
}

}  // namespace

// Rounds to nine decimals by scaling to whole billionths and back. 0.1 + 0.2 is held as
// 0.30000000000000004; scaled and rounded it is 300000000, which divides back to the same double
// as a literal 0.3. A leftover of -0.000000000000002 becomes zero, so a later "< 0" does not take
// it for a shortfall. Above some nine million days the scaled value no longer fits a double's
// exact integers.
double exactDays(double days) {
    constexpr double kResolution = 1e9;
    return std::round(days * kResolution) / kResolution;
}

// Counts days taken in time and in money, so 10 and 5 give 15. The paid days, dia_pagt and
// dia_pagd, do not enter, and the sum is rounded before a balance is reduced by it.
double daysTaken(const DataSet& row) {
    return exactDays(row["dia_tomt"].asFloat() + row["dia_tomd"].asFloat());
}

// Trimming lets a value padded with blanks match; the comparison itself is case-sensitive.
bool isPrescribed(const DataSet& row) {
    return row["aut_mint"].asString().trimmed() == kPrescribed;
}

// All four columns must be exactly zero. Nothing is rounded here, so even a tiny remainder counts
// as days, and a row with no time taken but 2 days paid in money is not empty. SaveRules relies on
// this to decide whether a lapsed row may skip its checks.
bool hasNoDays(const DataSet& row) {
    for (const char* days : {"dia_tomt", "dia_tomd", "dia_pagt", "dia_pagd"})
        if (row[days].asFloat() != 0)
            return false;
    return true;
}

// The dataSet member is declared before the Field references and so is initialised before them.
// Moving it below them in the struct would make the lookups run through an unbound reference,
// before the columns exist.
VacationRow::VacationRow(HxClientDataSet& dataSet) : dataSet(withVacationFields(dataSet)) {}

// The values carry no names, so their order is the contract with the query: company, employee,
// contract, then the extras as given. Passing per_disf and sec_empl, as the recomputing of later
// rows does, yields five values in that order.
ValueList VacationRow::contractKey(const ValueList& more) const {
    ValueList key{cod_empr.value(), cod_empl.value(), nro_cont.value()};
    key.insert(key.end(), more.begin(), more.end());
    return key;
}

}  // namespace pelvar
