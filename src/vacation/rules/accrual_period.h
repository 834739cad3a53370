// Numbers a new row and places it in an enjoyment period, with that period's accrual dates.
#pragma once

#include "vacation/rules/rule_context.h"

namespace pelvar {

// A row that came before the new one: the contract's last in the history, or its latest
// programming. One that does not exist reads as empty.
class EarlierRow {
public:
    explicit EarlierRow(const DataSet& row) : row_(row) {}

    bool exists() const { return !row_.isEmpty(); }
    bool lacks(const QString& column) const { return row_[column].isNull(); }
    int period() const { return row_["per_disf"].asInt(); }
    Value accrualStart() const { return row_["fec_cau1"].value(); }
    Value accrualEnd() const { return row_["fec_cau2"].value(); }
    bool isInState(const char* state) const { return row_["est_prva"].asString() == state; }
    bool hasLapsed() const { return isPrescribed(row_); }

    double remainingDays() const { return exactDays(row_["dia_acum"].asFloat() - daysTaken(row_)); }
    double usableDays() const { return hasLapsed() ? 0 : remainingDays(); }

private:
    const DataSet& row_;
};

struct EarlierRows {
    static EarlierRows fetch(RuleContext& context);

    EarlierRow history;
    EarlierRow programming;
};

void Calcularsec_empl(RuleContext& context);
void Calcularper_disf(RuleContext& context, const EarlierRows& earlier);
void Calcularfec_cau1(RuleContext& context, const EarlierRows& earlier);
// Follows every change of the accrual start.
void Calcularfec_cau2(RuleContext& context);

}  // namespace pelvar
