// The right to a period's vacation lapses some years after the period ends.
#pragma once

#include "vacation/rules/rule_context.h"

namespace pelvar {

inline constexpr char kPrescribedByHand[] =
    "«PRESC» es la marca de los períodos prescritos y solo la pone el sistema al prescribirlos; "
    "no puede digitarse en Autorización.";

// Refuses an aut_mint of "PRESC" that prescription is not writing.
void QryNmZelvoaut_mintValidate(RuleContext& context);

class Prescription {
public:
    explicit Prescription(RuleContext& context) : context_(context), row_(context.row) {}

    // When the row's period has lapsed by its enjoyment start, it empties the row, and with it the
    // contract's other rows of lapsed periods, and tells the user. True when it did; QryNmZelvoAnt
    // then holds those other rows.
    bool ValidarPrescripcion();

    void rowSaved() { unsaved_ = {}; }

private:
    int lastLapsedPeriod();
    void prescribeRow();
    QStringList prescribeOtherRows(int lastPeriod);

    RuleContext& context_;
    const VacationRow& row_;

    // A prescribed row has lost the enjoyment start that showed how many periods have lapsed. When
    // its save fails, the next attempt must prescribe the same other rows.
    struct Lapse {
        ValueList row;
        int lastPeriod = 0;
    } unsaved_;
};

}  // namespace pelvar
