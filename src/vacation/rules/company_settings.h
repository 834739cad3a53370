// What a company's configuration changes in the rules and on the screen.
#pragma once

#include "data/movement_permission.h"
#include "data/session.h"
#include "vacation/rules/queries.h"

namespace pelvar {

// The value of a configuration flag for the company, or "0" when it is not defined.
QString ValBronFlag(RuleQuery& QryTemporal, int company, const QString& code);

struct CompanySettings {
    CompanySettings(Session& session, RuleQuery& QryTemporal, int company);

    // What the country calls the days paid in money.
    QString compensationCaption() const;

    int gSmPaiEmpr;    // the company's country; 1 for a company that does not exist
    bool gBoV0000017;  // any row may be edited, and only the accrual end is shifted
    bool gBoV0000008;  // collective vacation regime
    bool gBoV0000224;  // loan days and attachment validation are shown
    // Its tax id is the setting NitEmpresaEspecial: it may pay fewer money days than are taken,
    // and the screen leaves the day counts editable.
    bool isSpecial;
    TVxValUsuario gUValUsuario;

    struct Row;

private:
    CompanySettings(Session& session, RuleQuery& QryTemporal, int company, const Row& row);
};

}  // namespace pelvar
