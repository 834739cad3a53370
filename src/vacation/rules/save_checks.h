// The checks of a save that look beyond the vacation table: at the contract, its absences,
// postponements and acting posts, and at the replacement. Each refuses by throwing.
#pragma once

#include "vacation/rules/rule_context.h"

namespace pelvar {

bool hasCollectiveRegime(RuleContext& context);
// A "No" also drops the changes made to the row.
void confirmCollectiveRegime(RuleContext& context);

void requireActiveReplacement(RuleContext& context);
// The enjoyment starts neither within another vacation nor on a day that is not worked.
void requireFreeStart(RuleContext& context);
void checkContractEnd(RuleContext& context);
void requireProbationOver(RuleContext& context);
void ValidarAplazamientosEncargos(RuleContext& context);

}  // namespace pelvar
