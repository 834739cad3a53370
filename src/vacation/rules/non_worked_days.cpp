/*
 * Moves an accrual date forward by the days the contract did not work in its accrual year.
 * CorrerDiasNoTrab first gathers the records, then adds up the part of each that falls in the
 * window, and last moves the date by that total as days of 30-day months. The mode only affects
 * how the overlaps are counted, not how the date is moved.
 */
#include "vacation/rules/non_worked_days.h"

#include "platform/core/calendar.h"

namespace pelvar {
namespace {

struct Span {
    DateTime first;
    DateTime last;
};

struct NonWorkedDays {
    std::map<int, Span> records;  // by their id
    DateTime windowEnd;
};

// The records of the twelve months from the start. Their days move that window, which may bring
// more records into it.
NonWorkedDays nonWorkedDaysFrom(RuleContext& context, DateTime start) {
    NonWorkedDays found;
    double daysLost = 0;
    // A pass that finds no new record ends the loop. Ids already kept are refused by emplace, so
    // no record adds its days twice, and the last window matches the final daysLost.
    for (bool moved = true; moved;) {
        // The cast drops fractions: 2.5 lost days move the window by 2.
        const DateTime windowStart = start.addDays(qint64(daysLost));
        found.windowEnd = SumaAFecha(windowStart, 12, 'M');
        const DataSet& record = context.queries.QryNmDiasN.fetch(
            context.row.contractKey({found.windowEnd, windowStart}));
        moved = false;
        record.forEachRow([&] {
            const Span span{record["FEC_DESD"].asDate(), record["FEC_HAST"].asDate()};
            if (found.records.emplace(record["RMT_DIAS"].asInt(), span).second) {
                daysLost += record["NUM_DIAS"].asFloat();
                moved = true;
            }
        });
    }
    return found;
}

// The days to add to a calendar move so that it agrees with 30-day months. 20 January plus 15 days
// is 4 February; the 31st passed on the way adds one, giving the 5th. From 20 February of a common
// year the same move gives 7 March, and -2 brings it to the 5th.
int monthEndCorrection(DateTime base, DateTime moved) {
    constexpr int kFebruary = 2;
    if (base.month() == kFebruary) {
        const DateTime monthEnd = UltimoDiaMes(base);
        if (base.day() == monthEnd.day() || moved <= monthEnd || moved.day() == 1)
            return 0;
        return EsAnoBisiesto(base.year()) ? -1 : -2;
    }
    int thirtyFirsts = 0;
    for (DateTime day = base; day < moved; day = day.addDays(1))
        thirtyFirsts += day.day() == 31;
    return thirtyFirsts;
}

}  // namespace

// Whole months go first and only the rest is moved by days: 45 days from 20 January go to 20
// February, then 15 days on to 7 March, corrected to 5 March in a common year.
DateTime afterCommercialDays(DateTime date, int days) {
    const DateTime base = days >= 30 ? SumaAFecha(date, days / 30, 'M') : date;
    const DateTime moved = base.addDays(days >= 30 ? days % 30 : days);
    return moved.addDays(monthEndCorrection(base, moved));
}

void CorrerDiasNoTrab(RuleContext& context, Field& date, char mode) {
    const DateTime start = context.row.fec_cau1.asDate();
    const auto [records, end] = nonWorkedDaysFrom(context, start);
    int total = 0;
    // The shortest of the four spans is the overlap. For a record that began before the window and
    // ends inside it, that is the one from start to span.last.
    for (const auto& [id, span] : records)  // only the part of each that lies in the window
        total += std::min(
            {DiasEntreFechas(mode, span.first, span.last), DiasEntreFechas(mode, start, span.last),
             DiasEntreFechas(mode, span.first, end), DiasEntreFechas(mode, start, end)});
    if (total != 0)
        date.set(afterCommercialDays(date.asDate(), total));
}

}  // namespace pelvar
