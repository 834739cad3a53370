// The first day of a vacation gives its last day and the return, on the group's calendar.
#pragma once

#include "vacation/rules/rule_context.h"

namespace pelvar {

inline constexpr char kCalendarTooShort[] =
    "No Existe Calendario Definido para calculo de Periodos de Disfrute!!!";

// Both also write the dates that follow theirs, and the days paid in time.
void QryNmZelvofec_dis1Validate(RuleContext& context);
void QryNmZelvofec_dis2Validate(RuleContext& context);

void clearEnjoymentDates(const VacationRow& row);

}  // namespace pelvar
