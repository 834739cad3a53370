/*
 * Builds the vacation grid's column list, naming fields that vacation_row.cpp declares. Most
 * entries give just the field name; the others add a width, a pick list or a hidden state.
 */
#include "vacation/screen/grid_columns.h"

namespace pelvar {

std::vector<GridColumn> vacationGridColumns() {
    // Each choice pairs the text shown with the code stored in the field. The codes must match the
    // constants in namespace state, because the save rules compare est_prva with those.
    const Choices states = {{"P -  Pendiente", "P"},
                            {"A - Aprobado", "A"},
                            {"N - No Aprobado", "N"},
                            {"L -  Liquidado", "L"}};
    const Choices validations = {
        {"P - Pendiente", "P"}, {"A - Aprobado", "A"}, {"R - Rechazado", "R"}};
    // clang-format off
    return {
        {"cod_empl"}, {.fieldName = "nro_cont", .width = 6}, {"DtfNmbEmpleado"}, {"sec_empl"},
        {"per_disf"}, {"fec_cau1"}, {"fec_cau2"}, {"DtfDiasPend"},
        {"fec_dis1"}, {"fec_dis2"}, {"fec_regr"},
        {"ult_suel"}, {"pro_vari"}, {"DtfBasLiq"}, {"com_dine"}, {"aut_mint"},
        {"fec_pago"}, {"val_pago"}, {"num_cheq"}, {"cod_enti"},
        {"dia_acum"}, {"dia_tomt"}, {"dia_tomd"}, {"dia_pagt"}, {"dia_pagd"},
        {"cod_sucu"}, {"DtfNmbBanco"}, {"DtfNmSucursal"}, {"COD_REEM"}, {"DtfNomReem"},
        {.fieldName = "est_prva", .pickList = states},
        {"OBS_ERVA"}, {"DIA_PRES"},
        {.fieldName = "ADJ_VALI", .pickList = validations, .visible = false},
        {.fieldName = "TIP_VACA", .pickList = {{"Normal", "N"}, {"Colectiva", "C"}}},
        {.fieldName = "CON_TVAC", .pickList = {{"Si", "S"}, {"No", "N"}}},
    };
    // clang-format on
}

}  // namespace pelvar
