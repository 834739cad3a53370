// The vacation data module: the vacation data set with every payroll rule attached to it.
// Writing a field runs that field's checks and recalculations, and posting or deleting runs the
// save rules, whoever does it. A screen binds its widgets to QryNmZelvo, and calls the operations
// below for the few rules that hang on what the user does in a widget.
#pragma once

#include "vacation/rules/contract_choice.h"
#include "vacation/rules/names.h"
#include "vacation/rules/save_rules.h"

namespace pelvar {

class TDtmNmZelvo : public QObject {
public:
    // Asks nothing of the server, so it can be made before the log-in.
    explicit TDtmNmZelvo(Session& session);

    HxClientDataSet QryNmZelvo;
    const VacationRow& row() const { return context_.row; }

    // After the session's company has changed: reads its settings anew, and labels and shows the
    // fields that depend on them.
    void companyChanged();
    // Those of the session's company: flags, country, special tax id and movement permission.
    const CompanySettings& company();

    // The user goes to the days taken in time, or to those in money or on loan. Without
    // accumulated days he is told so, and the focus is sent to the accrual start.
    void enterDaysInTime();
    void enterDaysInMoney();

    // These four do nothing unless a row is being edited or inserted.
    // The user leaves the employee's code: the contract's attributes are copied into the row.
    void QryEmpleadoAfterOpen() { contract_.QryEmpleadoAfterOpen(); }
    // The user types in the days taken in time: the enjoyment dates no longer hold.
    void daysInTimeTyped();
    // The user leaves the days paid in time, those paid in money, or (both) the variable average.
    void updatePayment();
    void updateCompensation();

    // The organisation tree should show this tree (COD_ARBO) and node (RMT_NIVE). Raised when the
    // row is given a node, and by QryNmZelvoAfterScroll, which runs after every move.
    Event<int, int> onTreePosition;
    void QryNmZelvoAfterScroll();

    // Deletes the request links of a vacation row, for those who delete rows in bulk.
    void BorradoNmSoltr(int company, int rmt_vaca) { saving_.BorradoNmSoltr(company, rmt_vaca); }

private:
    void DataModuleCreate();
    void attachRowHandlers();
    void attachFieldHandlers();
    void QryNmZelvoNewRecord();
    void QryNmZelvoCalcFields();
    void stamp(const char* operation);
    void requireAccumulatedDays(const QString& notice);

    RuleContext context_;
    ContractChoice contract_;
    SaveRules saving_;
    RowNames names_;
};

}  // namespace pelvar
