// How many days a row may use: those of a full period, less what earlier rows have used.
#pragma once

#include "vacation/rules/accrual_period.h"

namespace pelvar {

// The other rows of the same contract and period. Days are those taken in time and in money.
struct RcPrvRela {
    int lSmCanPenA = 0;     // earlier rows that are still pending
    double lExDiaAprA = 0;  // days of the earlier rows that are approved
    double lExDiaProA = 0;  // ... and of the earlier ones in any other state
    double lExDiaApro = 0;  // days of all the approved rows, earlier or later
    double lExDiaProg = 0;  // ... and of all those in any other state
};

RcPrvRela ObtPrvRela(RuleContext& context);

// When the company's payroll concepts are not set up, it says so and leaves the row as it is.
void Calculardia_acum(RuleContext& context, const EarlierRow& history);

}  // namespace pelvar
