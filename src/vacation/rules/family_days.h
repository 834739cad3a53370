// A family day that falls within a vacation either refuses it or is moved to after it, with its
// absence and its payroll novelty. The moves are saved with the vacation row, or not at all.
#pragma once

#include "vacation/rules/rule_context.h"

namespace pelvar {

// Before a new row is saved.
void settleFamilyDays(RuleContext& context);

// Before a row is deleted: puts back the family days that it moved.
void RestablecerDiasFamilia(RuleContext& context);

}  // namespace pelvar
