/*
 * Connects the vacation data set to the rules that keep its rows consistent. Construction sets up
 * the query and attaches the handlers; from then on the work is driven by events of the data set
 * and its fields. Simple field rules come from a table, while employee, contract, group and tree
 * node have handlers of their own. Row events go to the helpers for contract choice, saving and
 * names, which share one rule context. The remaining methods answer the screen when the company
 * changes or days are typed.
 */
#include "vacation/rules/data_module.h"

#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "vacation/rules/accrual_period.h"
#include "vacation/rules/days_taken.h"
#include "vacation/rules/enjoyment.h"
#include "vacation/rules/payment.h"

namespace pelvar {
namespace {

void QryNmZelvoest_prvaValidate(RuleContext& context) {
    using namespace state;
    for (const char* known :
         {kPending, kApproved, kNotApproved, kLiquidated, kCancelled, kDisapproved})
        if (context.row.isInState(known))
            return;
    throw Error("Valor NO valido para el Estado");
}

// The first rule may refuse a value; the second follows once the value is stored.
struct FieldRules {
    // The column the rules belong to. Either function may be null, and then no handler is attached
    // for it.
    const char* field;
    void (*validate)(RuleContext&);
    void (*change)(RuleContext&);
};

// clang-format off
constexpr FieldRules kFieldRules[] = {
    {"fec_cau1", nullptr,                    Calcularfec_cau2},
    {"dia_tomt", QryNmZelvodia_tomtValidate, nullptr},
    {"dia_tomd", QryNmZelvodia_tomdValidate, resetDaysPaidInMoney},
    {"fec_dis1", QryNmZelvofec_dis1Validate, nullptr},
    {"fec_dis2", QryNmZelvofec_dis2Validate, countDaysPaidInTime},
    {"dia_pagt", QryNmZelvodia_pagtValidate, priceDaysPaidInTime},
    {"dia_pagd", QryNmZelvodia_pagdValidate, priceDaysPaidInMoney},
    {"est_prva", QryNmZelvoest_prvaValidate, nullptr},
    {"aut_mint", QryNmZelvoaut_mintValidate, nullptr},
};
// clang-format on

}  // namespace

// The context is built on the query, and the three helpers on the context, so they all work on the
// same current row.
TDtmNmZelvo::TDtmNmZelvo(Session& session)
    : QryNmZelvo("QryNmZelvo", &session.DCOMCnction, "DtsPNmZelvo", this),
      context_(session, QryNmZelvo, *this),
      contract_(context_),
      saving_(context_),
      names_(context_.row, context_.queries) {
    setObjectName("DtmNmZelvo");
    DataModuleCreate();
}

void TDtmNmZelvo::DataModuleCreate() {
    QryNmZelvo.HxMainTable = "NM_ZELVO";
    QryNmZelvo.HxAuditFields = true;
    QryNmZelvo.SetCommandText(" SELECT * FROM NM_ZELVO PR");
    // Attached once per module. The field handlers look their fields up by name in the query
    // configured above.
    attachRowHandlers();
    attachFieldHandlers();
}

void TDtmNmZelvo::attachRowHandlers() {
    QryNmZelvo.beforeOpen.add([this] {
        // Names remembered from the previous opening must not be shown for the new rows.
        names_.forget();
        row().fec_soli.setDisplayFormat(formats::shortDate());  // known only after the log-in
    });
    QryNmZelvo.onCalcFields.add([this] { QryNmZelvoCalcFields(); });
    QryNmZelvo.afterScroll.add([this] { QryNmZelvoAfterScroll(); });
    QryNmZelvo.onNewRecord.add([this] { QryNmZelvoNewRecord(); });
    QryNmZelvo.beforeEdit.add([this] { saving_.QryNmZelvoBeforeEdit(); });
    QryNmZelvo.afterEdit.add([this] {
        // Drops the contract data held for the row edited before and notes the current employee
        // before any field changes.
        contract_.begin();
        stamp("M");
    });
    QryNmZelvo.beforePost.add([this] { saving_.QryNmZelvoBeforePost(); });
    QryNmZelvo.afterPost.add([this] { saving_.QryNmZelvoAfterPost(); });
    QryNmZelvo.beforeDelete.add([this] { saving_.QryNmZelvoBeforeDelete(); });
    QryNmZelvo.afterDelete.add([this] { saving_.QryNmZelvoAfterDelete(); });
    QryNmZelvo.afterApply.add([this](UpdateKind) { saving_.afterApply(); });
    // Failures to post and to delete both end as a message to the user with the error's text.
    for (auto* failure : {&QryNmZelvo.onPostError, &QryNmZelvo.onDeleteError})
        failure->add([this](const QString& text) { context_.prompts.showMessage(text); });
}

void TDtmNmZelvo::attachFieldHandlers() {
    for (const FieldRules& rules : kFieldRules) {
        Field& field = QryNmZelvo[rules.field];
        // Capturing the table entry by reference is sound because kFieldRules is constexpr at
        // namespace scope and lives as long as the program.
        if (rules.validate)
            field.onValidate.add([this, &rules](Field&) { rules.validate(context_); });
        if (rules.change)
            field.onChange.add([this, &rules](Field&) { rules.change(context_); });
    }
    // Both keys share one validation; contractChanged and employeeChanged then follow separately,
    // once the value is stored.
    for (Field* key : {&row().cod_empl, &row().nro_cont})
        key->onValidate.add([this](Field& field) { contract_.GeneralValidate(field); });
    row().cod_empl.onChange.add([this](Field&) { contract_.employeeChanged(); });
    row().nro_cont.onChange.add([this](Field&) { contract_.contractChanged(); });
    row().cod_gpro.onValidate.add([this](Field&) { contract_.validateGroup(); });
    // Moving the row to another node must also move the tree, just as scrolling to another row
    // does. An empty node leaves the tree where it is.
    row().rmt_nive.onChange.add([this](Field& node) {
        if (!node.isNull())
            QryNmZelvoAfterScroll();
    });
}

// Gives a new row its starting values. The contract choice is reset first, because the assignments
// below can fire field rules that use the context.
void TDtmNmZelvo::QryNmZelvoNewRecord() {
    const VacationRow& row = context_.row;
    contract_.begin();
    row.cod_empr.set(context_.session.gSmEmpresaActual);
    for (Field* number : {&row.rmt_vaca, &row.ult_suel, &row.pro_vari, &row.com_dine, &row.val_pago,
                          &row.dia_pagt, &row.dia_pagd, &row.cod_enti, &row.cod_sucu})
        number->set(0);
    row.aut_mint.set("0");
    row.num_cheq.set("0");
    stamp("A");
    row.fec_soli.set(DateTime::today());
    // Only a starting state: once a contract brings its group, the approval parameters can change
    // it to approved.
    row.est_prva.set(state::kPending);
    row.adj_vali.set("P");
    row.tip_vaca.set("N");
    row.con_tvac.set("N");
}

// Records who touched the row, when and how: "A" for a new row, "M" for an edited one.
void TDtmNmZelvo::stamp(const char* operation) {
    row().act_usua.set(context_.session.gStUsuario);
    row().act_hora.set(DateTime::now());
    row().act_esta.set(operation);
}

// Fills the fields that are computed for display, from the stored values of the current row.
void TDtmNmZelvo::QryNmZelvoCalcFields() {
    row().DtfBasLiq.set(CalcularBaseLiquidacion(row()));
    row().DtfDiasPend.set(CalcularDiasPendientes(row()));
    names_.fill();
}

void TDtmNmZelvo::QryNmZelvoAfterScroll() {
    onTreePosition(row().cod_arbo.asInt(), row().rmt_nive.asInt());
}

void TDtmNmZelvo::companyChanged() {
    // Must come first, or the settings read next could still be those held from before.
    context_.forgetCompanies();
    const CompanySettings& settings = company();
    row().com_dine.setLabel(settings.compensationCaption());
    row().dia_pres.setVisible(settings.gBoV0000224);
    if (settings.gBoV0000224)
        row().adj_vali.setVisible(true);
}

// Asks the context each time for the session's current company, so a change of company is picked
// up without a copy kept here.
const CompanySettings& TDtmNmZelvo::company() {
    return context_.settingsOf(context_.session.gSmEmpresaActual);
}

void TDtmNmZelvo::enterDaysInTime() {
    requireAccumulatedDays("Dias Acumulados Tiene un valor Nulo!!!");
}

void TDtmNmZelvo::enterDaysInMoney() {
    requireAccumulatedDays("Días Acumulados Tiene un valor Nulo!!!");
}

// Tells the user that there are no accumulated days to draw on and moves the focus to the accrual
// start, the date the accrual is built from. It raises no error, so the caller simply goes on.
void TDtmNmZelvo::requireAccumulatedDays(const QString& notice) {
    if (row().dia_acum.asFloat() != 0)
        return;
    context_.prompts.inform(notice);
    row().fec_cau1.focusControl();
}

// The enjoyment dates were set for the former number of days, so they are emptied and must be
// entered again. A row that is only being viewed stays untouched.
void TDtmNmZelvo::daysInTimeTyped() {
    if (QryNmZelvo.isEditing())
        clearEnjoymentDates(row());
}

// Prices the days again on request, with the same rule that runs when dia_pagt changes.
void TDtmNmZelvo::updatePayment() {
    if (QryNmZelvo.isEditing())
        priceDaysPaidInTime(context_);
}

// The counterpart for the days paid in money, with the rule that dia_pagd uses. Outside edit state
// it does nothing.
void TDtmNmZelvo::updateCompensation() {
    if (QryNmZelvo.isEditing())
        priceDaysPaidInMoney(context_);
}

}  // namespace pelvar
