/*
 * Guards a vacation row through edit, post, storage on the server and delete. BeforeEdit records
 * the state and prescription mark that the row had, and BeforePost judges the new values against
 * them. A post first settles dates, authorisation and prescription, then either lets a lapsed row
 * through or runs the remaining checks, where a throw refuses the save. Work left for later passes
 * through members: lBoActDiaAcum asks AfterPost to recompute later rows, and rewrittenRows_ tells
 * afterApply which other rows to refresh.
 */
#include "vacation/rules/save_rules.h"

#include "platform/core/error.h"
#include "vacation/rules/days_taken.h"
#include "vacation/rules/entitled_days.h"
#include "vacation/rules/family_days.h"
#include "vacation/rules/save_checks.h"

namespace pelvar {
namespace {

void requireValue(Field& field, const char* refusal) {
    if (!field.isNull())
        return;
    field.focusControl();
    throw Error(refusal);
}

bool isBlank(const Field& field) {
    return field.asString().trimmed().isEmpty();
}

}  // namespace

// FStEstPrvaAnt and wasPrescribed_ are left alone, since BeforeEdit filled them before this post
// and its checks still read them.
void SaveRules::begin() {
    context_.forgetContract();
    lBoActDiaAcum = false;
    rewrittenRows_ = nullptr;
}

void SaveRules::QryNmZelvoBeforeEdit() {
    context_.requireMovementPermission();
    FStEstPrvaAnt = row_.est_prva.asString();
    wasPrescribed_ = isPrescribed(row_.dataSet);
}

// Only prescription marks a row "PRESC", and only while the row has no days is it spared the rules
// below; one that has been given days again is checked like any other.
bool SaveRules::isSparedAsLapsed(bool inserting, bool lapsesNow) const {
    if (!isPrescribed(row_.dataSet))
        return false;
    // The mark is accepted when prescription set it in this post or the row already bore it when
    // its edit began. An insert has no such edit, so wasPrescribed_ may be left from another row
    // and is not consulted.
    if (!lapsesNow && (inserting || !wasPrescribed_))
        throw Error(kPrescribedByHand);
    return hasNoDays(row_.dataSet);
}

void SaveRules::QryNmZelvoBeforePost() {
    begin();
    const bool inserting = row_.dataSet.isInserting();

    requireDates();
    settleAuthorisation();
    // Days that were granted have been or will be enjoyed, so no later edit may wipe them.
    const bool lapsesNow = (inserting || !wasGranted()) && prescription_.ValidarPrescripcion();
    if (lapsesNow)
        rewrittenRows_ = &context_.queries.QryNmZelvoAnt;
    if (isSparedAsLapsed(inserting, lapsesNow))
        return;  // a lapsed period takes no days, so nothing below applies

    const bool collectiveRegime = hasCollectiveRegime(context_);
    if (inserting && row_.aut_mint.asString().trimmed() != kLiquidatedElsewhere)
        ValidarTiempoMinimo(context_, collectiveRegime);
    requireActiveReplacement(context_);
    if (collectiveRegime)
        confirmCollectiveRegime(context_);
    if (inserting)
        requireFreeSpan(context_);
    checkContractEnd(context_);
    requireAccumulatedDays();
    if (inserting)
        checkStateOfNewRow();
    else
        checkChangeOfState();
    lBoActDiaAcum = !inserting && row_.isInState(state::kNotApproved);
    // The column is required, so a row without a cheque is stored with "0".
    if (isBlank(row_.num_cheq))
        row_.num_cheq.set("0");
    requireProbationOver(context_);
    if (inserting && context_.company().gBoV0000008)
        ValidarAplazamientosEncargos(context_);
    if (inserting)
        settleFamilyDays(context_);
}

void SaveRules::requireDates() const {
    requireValue(row_.fec_pago, "La fecha de pago debe tener un valor.");
    requireValue(row_.fec_dis1, "La fecha de disfrute desde debe tener un valor.");
}

// An authorisation already present is kept. With a blank one, 5 days paid in money refuse the
// save, while 0 days let the row take "PROGRAMA", which also fills the required column.
void SaveRules::settleAuthorisation() const {
    if (!isBlank(row_.aut_mint))
        return;
    if (row_.dia_pagd.asFloat() > 0)
        throw Error("Autorización Para Pago de Días en Dinero No Existe!!!");
    row_.aut_mint.set("PROGRAMA");
}

void SaveRules::requireAccumulatedDays() const {
    if (row_.isInState(state::kPending) && row_.DtfDiasPend.asFloat() < 0)
        throw Error(
            "El periodo de disfrute de vacaciones no tiene los días acumulados necesarios para "
            "grabar este registro.");
}

void SaveRules::checkStateOfNewRow() const {
    const bool needsApproval = context_.approvalParameters()["EST_PRVA"].asString() == "N";
    if ((row_.isInState(state::kApproved) && needsApproval) ||
        row_.isInState(state::kNotApproved) || row_.isInState(state::kLiquidated))
        throw Error("No puede agregar registros con el estado seleccionado.");
}

bool SaveRules::wasGranted() const {
    return FStEstPrvaAnt == state::kApproved || FStEstPrvaAnt == state::kLiquidated;
}

// With gBoV0000017 off, a row that began as "A", "L" or "N" is refused here even if its state is
// unchanged, and so is a move to "L". The flag lifts only that test: going from "P" to "A" still
// fails while earlier requests are pending.
void SaveRules::checkChangeOfState() const {
    const bool wasSettled = wasGranted() || FStEstPrvaAnt == state::kNotApproved;
    if (!context_.company().gBoV0000017 && (wasSettled || row_.isInState(state::kLiquidated)))
        throw Error("No puede modificar registros con el estado seleccionado.");
    if (FStEstPrvaAnt == state::kPending && row_.isInState(state::kApproved) &&
        ObtPrvRela(context_).lSmCanPenA > 0)
        throw Error("No se puede aprobar esta solicitud con registros pendientes anteriores.");
}

void SaveRules::QryNmZelvoAfterPost() {
    if (std::exchange(lBoActDiaAcum, false))
        ActualizarPeriodosSiguientes();
}

void SaveRules::ActualizarPeriodosSiguientes() {
    RuleQuery& later = context_.queries.QryNmZelvoSig.fetch(
        row_.contractKey({row_.per_disf.value(), row_.sec_empl.value()}));
    // The saved row is not approved and takes nothing, so its own dia_acum is the first balance.
    // With 15 there and later rows taking 5 and 3 days, those rows get 15 and 10, leaving 7 for a
    // next one. A later row that is not approved receives the balance without lowering it.
    for (double balance = row_.dia_acum.asFloat(); !later.eof(); later.next()) {
        later.rewrite({{"dia_acum", balance},
                       {"act_esta", "M"},
                       {"act_hora", DateTime::now()},
                       {"act_usua", context_.session.gStUsuario}});
        if (later["est_prva"].asString() != state::kNotApproved)
            balance = exactDays(balance - daysTaken(later));
    }
    context_.carryChangesOf(later);
    rewrittenRows_ = &later;
}

void SaveRules::afterApply() {
    prescription_.rowSaved();
    if (rewrittenRows_)
        row_.dataSet.refreshRowsFrom(*std::exchange(rewrittenRows_, nullptr));
}

void SaveRules::QryNmZelvoBeforeDelete() {
    begin();
    context_.requireMovementPermission();
    // AfterDelete needs both values once the row can no longer be read, so they are taken now.
    gInDelRmt = row_.rmt_vaca.asInt();
    deletedFromCompany_ = context_.companyCode();
    RestablecerDiasFamilia(context_);
}

void SaveRules::QryNmZelvoAfterDelete() {
    BorradoNmSoltr(deletedFromCompany_, gInDelRmt);
}

void SaveRules::BorradoNmSoltr(int company, int rmt_vaca) {
    // On another engine nothing is removed and no error is raised.
    if (context_.session.gStMotor.toUpper() != "MSSQL")
        return;
    const MethodResult result = context_.session.DCOMCnction.EjecutarSQL(
        "DELETE FROM NM_SOLTR WHERE COD_EMPR = :P_COD_EMPR AND COD_SOLI = :P_RMT_VACA "
        "AND TIP_APLI = 'A' ",
        {company, rmt_vaca});
    if (result.failed())
        throw Error("Error Borrando de NM_SOLTR: " + result.error);
}

}  // namespace pelvar
