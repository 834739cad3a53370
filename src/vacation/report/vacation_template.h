// The template of the vacation report: the rows by employee, within an optional outer grouping.
#pragma once

#include "platform/report/template.h"

namespace pelvar {

// The name under which the template sees the vacation rows.
inline constexpr char kVacationRows[] = "QryNmZelvo";

report::Template vacationTemplate();

}  // namespace pelvar
