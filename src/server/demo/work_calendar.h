// Colombia's working days.
#pragma once

#include <set>

#include "platform/core/date_time.h"

namespace pelvar::server::demo {

class WorkCalendar {
public:
    enum Week { MondayToFriday = 1, MondayToSaturday = 2 };

    WorkCalendar(int firstYear, int lastYear);

    // "H" for a working day, "F" for a holiday, "S" and "D" for the days of the weekend.
    const char* kindOf(QDate day, Week week) const;
    bool isWorking(QDate day, Week week) const { return *kindOf(day, week) == 'H'; }
    // The nth working day from that day on, itself included.
    QDate workingDay(QDate from, int nth, Week week) const;

private:
    std::set<QDate> holidays_;
};

}  // namespace pelvar::server::demo
