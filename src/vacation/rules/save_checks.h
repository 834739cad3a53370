// The checks of a save that look beyond the vacation table: at the contract, its absences,
// postponements and acting posts, and at the replacement. Each refuses by throwing.
#pragma once

#include "vacation/rules/rule_context.h"

namespace pelvar {

bool hasCollectiveRegime(RuleContext& context);
// A "No" also drops the changes made to the row.
void confirmCollectiveRegime(RuleContext& context);

void requireActiveReplacement(RuleContext& context);
// No day of the enjoyment, from its first to its last, falls within another vacation of the
// contract or on a day that the employee is off work.
void requireFreeSpan(RuleContext& context);
void checkContractEnd(RuleContext& context);
void requireProbationOver(RuleContext& context);
void ValidarAplazamientosEncargos(RuleContext& context);

}  // namespace pelvar
