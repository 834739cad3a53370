// The statement from which vacations are exported: the stored columns, and the calculated ones
// worked out by the database.
#pragma once

#include "vacation/rules/company_settings.h"

namespace pelvar {

// It has no WHERE. The server keeps the {IF ...} block that suits its engine.
QString vacationExportStatement(const CompanySettings& company);

}  // namespace pelvar
