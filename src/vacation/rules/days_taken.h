// The days that a row takes, in time and in money, against those it has accumulated.
#pragma once

#include "vacation/rules/rule_context.h"

namespace pelvar {

// All the accumulated days, in time.
void Calculardia_toma(const VacationRow& row);

// The value of DtfDiasPend; null while the row lacks something that it needs.
Value CalcularDiasPendientes(const VacationRow& row);

void QryNmZelvodia_tomtValidate(RuleContext& context);
// The employee has accrued long enough by the enjoyment start, which must have a value.
void requireMinimumAccrual(RuleContext& context);
void QryNmZelvodia_tomdValidate(RuleContext& context);

// For a new row: the employee has accrued long enough, and has earned the days asked for.
void ValidarTiempoMinimo(RuleContext& context, bool collectiveRegime);

}  // namespace pelvar
