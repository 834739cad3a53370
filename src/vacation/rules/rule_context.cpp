/*
 * Looks up the company, contract, group and parameters that belong to the current vacation row.
 * The lookups build on each other: the contract gives the group, and the group gives the
 * parameters and the calendar. Most go through fetchOnce, so repeated calls cost no new fetch
 * until the row's values change or forgetContract closes the sets.
 */
#include "vacation/rules/rule_context.h"

#include "platform/core/error.h"

namespace pelvar {

RuleContext::RuleContext(Session& session, HxClientDataSet& QryNmZelvo, QObject& owner)
    : session(session),
      prompts(session.prompts),
      row(QryNmZelvo),
      queries{{session.DCOMCnction, owner}} {
    queries.QryNmDiafa.HxMainTable = "NM_DIAFA";
    queries.QryUpNmAusen.HxMainTable = "NM_AUSEN";
    queries.QryUpNoved.HxMainTable = "NM_NOVED";
}

const CompanySettings& RuleContext::settingsOf(int company) {
    // The settings are built only on the first request for a company. References to them stay
    // valid while other companies are added, but not after forgetCompanies.
    return companies_.try_emplace(company, session, queries.QryTemporal, company).first->second;
}

const DataSet& RuleContext::contract() {
    // The employee comes first and the company last here, unlike in the other lookups, because
    // QryNmContr declares them so.
    return queries.QryNmContr.fetchOnce(
        {row.cod_empl.value(), row.nro_cont.value(), companyCode()});
}

const DataSet& RuleContext::employee() {
    // The fetch covers all the employee's rows in the company and the filter picks the contract,
    // so it is set again on every call.
    return queries.QryEmpleado.fetchOnce({companyCode(), row.cod_empl.value()})
        .only("NRO_CONT", row.nro_cont.value());
}

const DataSet& RuleContext::group(int code) {
    // All groups share this one data set. Asking for another code replaces the rows behind a
    // reference returned earlier, so read what you need first.
    return queries.QryNmGprot.fetchOnce({companyCode(), code});
}

DataSet& RuleContext::calendarFrom(DateTime day, int groupCode) {
    const DataSet& owner = group(groupCode);
    return queries.QryGnCalenD.fetch(
        {companyCode(), owner["CAL_VACA"].value(), day, owner["INI_CALV"].value()});
}

GroupParameters RuleContext::parameters() {
    constexpr int kUsualMonths = 12;
    // Rows are fetched for the whole company and then narrowed to the group. If the group has
    // none, the flags are empty and MES_TOMA is 12; a stored 0 stays 0.
    const DataSet& stored =
        queries.QryNmPavac.fetchOnce({companyCode()}).only("COD_GPRO", contractGroup());
    return {.DES_DI31 = stored["DES_DI31"].asString(),
            .PRO_DTRA = stored["PRO_DTRA"].asString(),
            .DEC_AUIC = stored["DEC_AUIC"].asString(),
            .COR_FEDE = stored["COR_FEDE"].asString(),
            .VAL_VECO = stored["VAL_VECO"].asString(),
            .VAL_DIAF = stored["VAL_DIAF"].asString(),
            .DIA_FAFI = stored["DIA_FAFI"].asString(),
            .VAL_PRES = stored["VAL_PRES"].asString(),
            .MES_TOMA = stored["MES_TOMA"].isNull() ? kUsualMonths : stored["MES_TOMA"].asInt()};
}

const DataSet& RuleContext::approvalParameters() {
    return queries.QryNmPavacD.fetchOnce({companyCode(), contractGroup()});
}

void RuleContext::forgetContract() {
    // fetchOnce keeps rows only while a set is open, so closing is enough to force a new reading.
    for (RuleQuery* query : {&queries.QryNmContr, &queries.QryEmpleado, &queries.QryNmGprot,
                             &queries.QryNmPavac, &queries.QryNmPavacD})
        query->close();
}

void RuleContext::requireMovementPermission() {
    company().gUValUsuario.ValidarPermisoMovi(row.dataSet, "COD_EMPL", false);
}

double RuleContext::compute(const QString& method, const ValueList& arguments) {
    const MethodResult result = session.DCOMCnction.call(method, arguments);
    // The error is tested before the output is read, as the first result is taken without checking
    // that there is one.
    if (result.failed())
        throw Error(result.error);
    return result.out.at(0).toDouble();
}

}  // namespace pelvar
