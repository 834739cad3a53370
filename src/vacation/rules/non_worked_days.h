// Days not worked during an accrual year earn no vacation, so they push its dates forward.
#pragma once

#include "vacation/rules/rule_context.h"

namespace pelvar {

// Moves the accrual start or end by the non-worked days from the row's accrual start on, counted
// as actual ('A') or commercial ('C') days.
void CorrerDiasNoTrab(RuleContext& context, Field& date, char mode);

// The date that many days later when every month has 30.
DateTime afterCommercialDays(DateTime date, int days);

}  // namespace pelvar
