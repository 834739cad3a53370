/*
 * Fills a vacation row from the employee and contract chosen for it. Choosing an employee clears
 * what was computed and normally takes the first contract found; setting the contract then copies
 * its attributes and computes number, period, dates and days. The steps are chained through field
 * change events, so setting one field here can run another method of the same class. The row's
 * group decides when the approval parameters are checked, and they give an inserted row its first
 * state.
 */
#include "vacation/rules/contract_choice.h"

#include "platform/core/error.h"
#include "vacation/rules/days_taken.h"
#include "vacation/rules/enjoyment.h"
#include "vacation/rules/entitled_days.h"

namespace pelvar {
namespace {

constexpr int kCollectiveRegimeGroup = 8;

// Each name must exist both in the contract query and in the row, since one name is used to read
// and to write.
constexpr const char* kContractAttributes[] = {
    "COD_CCOS", "COD_CARG", "COD_TNOM", "COD_GPRO", "COD_CENP", "FEC_RESO", "COD_ARBO", "IDE_ARBO",
    "COD_NIV1", "COD_NIV2", "COD_NIV3", "COD_NIV4", "COD_NIV5", "COD_NIV6", "COD_NIV7"};

// Both mutes last until the end of the function, so the field is emptied without validation and
// without starting the change rules.
void clearWithoutRules(Field& field) {
    const auto unchecked = field.onValidate.mute();
    const auto withoutEffects = field.onChange.mute();
    field.clear();
}

}  // namespace

void ContractChoice::begin() {
    context_.forgetContract();
    context_.gDoDiaDere = 0;
    // Remembers who owns the contract already in the row, so that employeeChanged can tell a real
    // change from the same code entered again.
    contractHolder_ = row_.cod_empl.value();
}

void ContractChoice::GeneralValidate(const Field& field) {
    if (!field.isNull())
        context_.requireMovementPermission();
    // Compares addresses to tell which of the two fields is being validated, as both share this
    // method.
    if (&field == &row_.cod_empl &&
        context_.queries.QryEmpleado.fetch({context_.companyCode(), field.value()}).isEmpty())
        throw Error("Código de empleado no válido");
}

void ContractChoice::employeeChanged() {
    if (!row_.nro_cont.isNull() && row_.cod_empl.value() == contractHolder_)
        return;
    clearComputedValues();
    // Cleared silently because contractChanged reacts to an empty contract by taking the first
    // one, which would bypass the lookup check below.
    clearWithoutRules(row_.nro_cont);
    // A lookup writes the chosen contract next, and must not be stopped by a refusal of another.
    if (row_.cod_empl.tag < kLookupMark)
        takeFirstContract();
}

void ContractChoice::takeFirstContract() {
    const DataSet& contracts =
        context_.queries.QryContrato.fetch({context_.companyCode(), row_.cod_empl.value()});
    if (contracts.isEmpty())
        throw Error("El Empleado no tiene Contratos Activos ó No tiene Contrato !!");
    // This runs contractChanged through the field's event, and the rest of the row is filled
    // there.
    row_.nro_cont.set(contracts["nro_cont"].value());
}

void ContractChoice::contractChanged() {
    // Emptying the contract while an employee is set selects the first contract again; that
    // assignment comes back here with a number.
    if (row_.nro_cont.isNull() && !row_.cod_empl.isNull())
        return takeFirstContract();
    contractHolder_ = row_.cod_empl.value();
    clearComputedValues();

    QryEmpleadoAfterOpen();
    if (row_.dataSet.isInserting()) {
        row_.cod_arbo.set(context_.employee()["COD_ARBO"].asInt());
        row_.rmt_nive.set(context_.employee()["RMT_NIVE"].asInt());
    }

    // Fetched once so that period, start and accumulated days are judged on the same earlier rows.
    // The order matters: the start needs the period.
    const EarlierRows earlier = EarlierRows::fetch(context_);
    Calcularsec_empl(context_);
    Calcularper_disf(context_, earlier);
    Calcularfec_cau1(context_, earlier);
    Calculardia_acum(context_, earlier.history);
    Calculardia_toma(row_);
}

// Otherwise a computation that stops half way would leave the figures of the previous contract in
// the row, ready to be saved.
void ContractChoice::clearComputedValues() {
    context_.gDoDiaDere = 0;
    clearEnjoymentDates(row_);
    for (Field* field : {&row_.sec_empl, &row_.per_disf, &row_.fec_cau1, &row_.fec_cau2,
                         &row_.dia_acum, &row_.dia_tomt, &row_.dia_tomd})
        if (!field->isNull())
            clearWithoutRules(*field);
}

void ContractChoice::QryEmpleadoAfterOpen() {
    if (!row_.dataSet.isEditing())
        return;
    const DataSet& contract = context_.employee();
    // Copying COD_GPRO fires validateGroup, so the approval parameters are checked during this
    // loop.
    if (!contract.isEmpty())
        for (const char* name : kContractAttributes)
            row_.dataSet[name].set(contract[name].value());
}

void ContractChoice::validateGroup() {
    if (!row_.cod_gpro.isNull() && !context_.group(row_.cod_gpro.asInt()).isEmpty())
        VerificarParametros();
}

// It is the contract's group that counts, even when another is typed into the row.
void ContractChoice::VerificarParametros() {
    const DataSet& parameters = context_.approvalParameters();
    // Missing parameters are an error only for a company under the collective regime whose
    // contract is in group 8. Others go on, and an inserted row starts as pending unless EST_PRVA
    // is "S".
    if (parameters.isEmpty() && context_.company().gBoV0000008 &&
        context_.contractGroup() == kCollectiveRegimeGroup)
        throw Error("No se Encuentra el Prototipo 8, Debe Revisar la Parametrización en VxNmPavac");
    if (row_.dataSet.isInserting())
        row_.est_prva.set(parameters["EST_PRVA"].asString() == "S" ? state::kApproved
                                                                   : state::kPending);
}

}  // namespace pelvar
