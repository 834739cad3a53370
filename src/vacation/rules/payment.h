// The days that are paid, in time and in money, and what they are worth.
#pragma once

#include "vacation/rules/rule_context.h"

namespace pelvar {

void QryNmZelvodia_pagtValidate(RuleContext& context);
void QryNmZelvodia_pagdValidate(RuleContext& context);

// Every calendar day of the enjoyment is paid, working or not, except 31sts in some groups.
void countDaysPaidInTime(RuleContext& context);
// Other days in money need another payment and another authorisation.
void resetDaysPaidInMoney(RuleContext& context);

// The value of DtfBasLiq.
Value CalcularBaseLiquidacion(const VacationRow& row);
// Each day is worth a thirtieth of that base.
void priceDaysPaidInTime(RuleContext& context);
void priceDaysPaidInMoney(RuleContext& context);

}  // namespace pelvar
