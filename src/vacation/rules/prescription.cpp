/*
 * Empties the vacation rows whose right has lapsed and marks them as prescribed.
 * ValidarPrescripcion finds the last lapsed period, rewrites the row itself, then the contract's
 * other rows up to that period, and reports all their accrual spans in one message. The changes to
 * the other rows are handed to the row's data set, to be saved along with it.
 */
#include "vacation/rules/prescription.h"

#include "platform/core/calendar.h"
#include "platform/core/error.h"

namespace pelvar {
namespace {

QString accrualSpanOf(const DataSet& row) {
    return row["fec_cau1"].asString() + " y " + row["fec_cau2"].asString();
}

// Counts only full years that end strictly before the limit: from 10 May 2020 to 10 May 2023 it
// gives 2, and to 11 May 2023 it gives 3.
int anniversariesBefore(DateTime limit, DateTime date) {
    int count = 0;
    while ((date = SumaAFecha(date, 1, 'A')) < limit)
        ++count;
    return count;
}

}  // namespace

bool Prescription::ValidarPrescripcion() {
    if (context_.parameters().VAL_PRES != "S")
        return false;
    const ValueList key = row_.contractKey({row_.sec_empl.value()});
    // Once the row is prescribed its enjoyment start equals its accrual start, so the period can't
    // be worked out again. The remembered one is used only if the key, contract and sequence, is
    // the same.
    const bool retrying = isPrescribed(row_.dataSet) && unsaved_.row == key;
    const int lastPeriod = retrying ? unsaved_.lastPeriod : lastLapsedPeriod();
    if (lastPeriod <= 0)
        return false;

    prescribeRow();
    unsaved_ = {key, lastPeriod};
    const QStringList spans =
        QStringList(accrualSpanOf(row_.dataSet)) + prescribeOtherRows(lastPeriod);
    context_.prompts.showError("Al funcionario le prescibe el(los) periodo(s):\r" +
                               spans.join('\r'));
    return true;
}

// Zero when none has lapsed, and otherwise never below the row's own.
int Prescription::lastLapsedPeriod() {
    const int years =
        Value(ValBronFlag(context_.queries.QryTemporal, context_.companyCode(), "V0000069"))
            .toInt();
    if (years == 0)
        throw Error("No ha definido el Nro. de años de prescripción \"V0000069\"");
    if (row_.fec_cau2.isNull())
        return 0;
    const int elapsed = anniversariesBefore(row_.fec_dis1.asDate(), row_.fec_cau2.asDate());
    // With a limit of 3 years, period 5 and 4 anniversaries elapsed, the result is 4 + 5 - 3 = 6,
    // so periods up to 6 lapse. At exactly 3 anniversaries it is 5, the row's own.
    return elapsed >= std::max(years, 1) ? elapsed + row_.per_disf.asInt() - years : 0;
}

// The lapsing flag lets prescribeRow write the mark that is refused at other times.
void QryNmZelvoaut_mintValidate(RuleContext& context) {
    if (!context.lapsing && isPrescribed(context.row.dataSet))
        throw Error(kPrescribedByHand);
}

void Prescription::prescribeRow() {
    // The flag returns to its earlier value on leaving, also when one of the writes throws.
    const QScopedValueRollback lapsing(context_.lapsing, true);
    for (Field* days : {&row_.dia_tomt, &row_.dia_tomd}) {
        // The checks on taken days are muted for this write only.
        const auto unchecked = days->onValidate.mute();
        days->set(0);
    }
    for (Field* date : {&row_.fec_dis1, &row_.fec_dis2, &row_.fec_regr})
        date->set(row_.fec_cau1.value());
    row_.dia_pagt.set(0);
    row_.dia_pagd.set(0);
    row_.aut_mint.set(kPrescribed);
}

QStringList Prescription::prescribeOtherRows(int lastPeriod) {
    RuleQuery& others = context_.queries.QryNmZelvoAnt.fetch(row_.contractKey());
    // The row itself is left out because prescribeRow has already changed it. The filter reads
    // PER_DISF and SEC_EMPL, which the loop does not write, so a rewritten row stays in the set
    // while it is walked.
    others.setFilter([lastPeriod, own = row_.sec_empl.asInt()](const DataSet& other) {
        return other["PER_DISF"].asInt() <= lastPeriod && other["SEC_EMPL"].asInt() != own;
    });
    QStringList spans;
    for (; !others.eof(); others.next()) {
        others.rewrite({{"DIA_TOMT", 0},
                        {"DIA_TOMD", 0},
                        {"DIA_PAGT", 0},
                        {"DIA_PAGD", 0},
                        {"FEC_DIS1", row_.fec_cau1.value()},
                        {"FEC_DIS2", row_.fec_cau1.value()},
                        {"AUT_MINT", kPrescribed}});
        spans << accrualSpanOf(others);
    }
    // This must follow the loop, since it takes the changes that the loop posted.
    context_.carryChangesOf(others);
    return spans;
}

}  // namespace pelvar
