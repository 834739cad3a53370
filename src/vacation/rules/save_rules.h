// What must hold for a vacation row to be edited, saved or deleted, and what changes with it.
// Changes to other rows and tables are stored in the row's own transaction.
#pragma once

#include "vacation/rules/prescription.h"

namespace pelvar {

class SaveRules {
public:
    explicit SaveRules(RuleContext& context)
        : context_(context), row_(context.row), prescription_(context) {}

    void QryNmZelvoBeforeEdit();
    void QryNmZelvoBeforePost();
    void QryNmZelvoAfterPost();
    void QryNmZelvoBeforeDelete();
    void QryNmZelvoAfterDelete();
    // The server has stored the row, with everything that it carried.
    void afterApply();

    void BorradoNmSoltr(int company, int rmt_vaca);

private:
    void begin();
    void requireDates() const;
    void settleAuthorisation() const;
    void requireAccumulatedDays() const;
    void checkStateOfNewRow() const;
    bool wasGranted() const;
    bool isSparedAsLapsed(bool inserting, bool lapsesNow) const;
    void checkChangeOfState() const;
    void ActualizarPeriodosSiguientes();

    RuleContext& context_;
    const VacationRow& row_;
    Prescription prescription_;

    QString FStEstPrvaAnt;        // the row's state when its edit began
    bool wasPrescribed_ = false;  // and whether prescription had marked it
    bool lBoActDiaAcum = false;   // the row gives its days back to the later rows of its period
    int gInDelRmt = 0;            // of the row being deleted
    int deletedFromCompany_ = 0;
    const DataSet* rewrittenRows_ = nullptr;  // other vacation rows that this save changes
};

}  // namespace pelvar
