// The working calendar behind the screen's date buttons: each marks the days off of the calendar
// that the row's group takes its vacations by.
#pragma once

#include <QWidget>

#include "data/session.h"
#include "vacation/rules/vacation_row.h"

namespace pelvar {

void markNonWorkingDays(const QWidget& recordPanel, Session& session, const VacationRow& row);

}  // namespace pelvar
