// A demo company's structure and parameters: everything but its people.
#pragma once

#include <array>

#include "server/demo/work_calendar.h"
#include "server/engine/database.h"

namespace pelvar::server::demo {

inline constexpr int kTree = 1;
inline constexpr char kTreeKind[] = "BI";
inline constexpr int kYearsBack = 10;
inline constexpr int kYearsAhead = 3;

// A place in the organisation that an employee can hold.
struct Position {
    std::array<int, 4> path;  // the nodes of the tree, from its root
    int costCentre;
    int workCentre;
    QString post;
    int group;
    int salary;

    WorkCalendar::Week week() const;
};

// Returns the positions; the first is an office post of group 1.
std::vector<Position> createOrganisation(Database& database, int company,
                                         const WorkCalendar& calendar, int year);

}  // namespace pelvar::server::demo
