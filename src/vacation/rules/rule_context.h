// What every rule works on: the vacation row, and its own company, contract and group.
// Everything here is looked up by the row's values, so no rule sees what another row left behind,
// and a row keeps to its company's rules when all companies are listed together.
#pragma once

#include <map>

#include "vacation/rules/company_settings.h"
#include "vacation/rules/vacation_row.h"

namespace pelvar {

// The vacation parameters of a prototype group. The flags are "S", "N" or empty, and several rules
// tell the last two apart. A group without parameters has them all empty.
struct GroupParameters {
    QString DES_DI31;  // the 31st of a month is not paid
    QString PRO_DTRA;  // entitled days are proportional to the days worked
    QString DEC_AUIC;  // with COR_FEDE: which accrual date the non-worked days shift
    QString COR_FEDE;
    QString VAL_VECO;  // a vacation beyond the end of a fixed-term contract is only warned of
    QString VAL_DIAF;  // family days within the vacation matter ...
    QString DIA_FAFI;  // ... and are moved ("S") or refuse it ("N")
    QString VAL_PRES;  // old periods lapse
    int MES_TOMA;      // months of accrual before the first enjoyment
};

class RuleContext {
public:
    RuleContext(Session& session, HxClientDataSet& QryNmZelvo, QObject& owner);

    Session& session;
    UserPrompts& prompts;
    VacationRow row;
    VacationQueries queries;

    int companyCode() const { return row.cod_empr.asInt(); }
    const CompanySettings& company() { return settingsOf(companyCode()); }
    const CompanySettings& settingsOf(int company);
    void forgetCompanies() { companies_.clear(); }

    // QryNmContr and QryEmpleado on the row's contract; empty when there is no such contract.
    const DataSet& contract();
    const DataSet& employee();
    int contractGroup() { return contract()["COD_GPRO"].asInt(); }
    // QryNmGprot on that group.
    const DataSet& group(int code);
    // The calendar of a group from that day on.
    DataSet& calendarFrom(DateTime day, int groupCode);
    // Those of the contract's group.
    GroupParameters parameters();
    const DataSet& approvalParameters();
    // The next reading of all these comes from the server.
    void forgetContract();

    void requireMovementPermission();

    // Calls a method of the server, and returns its first result or throws its error.
    double compute(const QString& method, const ValueList& arguments);

    // What was posted to the query is saved with the vacation row, or not at all.
    void carryChangesOf(RuleQuery& query) { row.dataSet.carry(query.takeChanges()); }

    // The results of the last contract computation, which starts by clearing them.
    bool gBoGenPeri = false;  // the period was opened after a programming row, not the history
    double gDoDiaDere = 0;    // the entitled days of the whole period

    // While prescription empties a row, whose dates then go back to its accrual start.
    bool lapsing = false;

private:
    std::map<int, CompanySettings> companies_;
};

}  // namespace pelvar
