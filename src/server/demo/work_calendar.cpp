/*
 * Works out the holidays of a range of years once, in the constructor, and answers questions about
 * days from that set. Years outside the range have no holidays, only weekends. Feasts that meet on
 * one day are stored once.
 */
#include "server/demo/work_calendar.h"

namespace pelvar::server::demo {
namespace {

struct MonthDay {
    int month;
    int day;
};

constexpr MonthDay kFixed[] = {{1, 1}, {5, 1}, {7, 20}, {8, 7}, {12, 8}, {12, 25}};
// The dates before the move; the constructor shifts them.
constexpr MonthDay kMovedToMonday[] = {{1, 6},   {3, 19}, {6, 29}, {8, 15},
                                       {10, 12}, {11, 1}, {11, 11}};
// Holy Thursday, Good Friday, and the Mondays of Ascension, Corpus Christi and the Sacred Heart.
constexpr int kDaysFromEaster[] = {-3, -2, 43, 64, 71};

// The anonymous Gregorian computus.
QDate easterOf(int year) {
    // For 2024, golden is 10, moon 4, toSunday 5 and correction 0: nine days after 22 March, the
    // 31st.
    const int golden = year % 19, century = year / 100, rest = year % 100;
    const int moon =
        (19 * golden + century - century / 4 - (century - (century + 8) / 25 + 1) / 3 + 15) % 30;
    const int toSunday = (32 + 2 * (century % 4) + 2 * (rest / 4) - moon - rest % 4) % 7;
    const int correction = (golden + 11 * moon + 22 * toSunday) / 451;
    return QDate(year, 3, 22).addDays(moon + toSunday - 7 * correction);
}

}  // namespace

WorkCalendar::WorkCalendar(int firstYear, int lastYear) {
    for (int year = firstYear; year <= lastYear; ++year) {
        for (const auto [month, day] : kFixed)
            holidays_.emplace(year, month, day);
        for (const auto [month, day] : kMovedToMonday) {
            const QDate feast(year, month, day);
            // A Monday stays (7 % 7 = 0), a Tuesday moves 6 days and a Sunday 1.
            holidays_.insert(feast.addDays((8 - feast.dayOfWeek()) % 7));
        }
        for (const int days : kDaysFromEaster)
            holidays_.insert(easterOf(year).addDays(days));
    }
}

const char* WorkCalendar::kindOf(QDate day, Week week) const {
    // Tested first, so a holiday on a Sunday is F, not D.
    if (holidays_.contains(day))
        return "F";
    if (day.dayOfWeek() == Qt::Sunday)
        return "D";
    return day.dayOfWeek() == Qt::Saturday && week == MondayToFriday ? "S" : "H";
}

QDate WorkCalendar::workingDay(QDate from, int nth, Week week) const {
    // An nth of 1 or less gives the first working day.
    for (QDate day = from;; day = day.addDays(1))
        if (isWorking(day, week) && --nth <= 0)
            return day;
}

}  // namespace pelvar::server::demo
