// The page header and footer that every report of the suite carries.
#pragma once

#include "platform/report/template.h"

namespace pelvar {

// The name under which reports see the company's row.
inline constexpr char kCompanyRows[] = "QryGnEmpre";

// Adds `PageHeader1`: the company's logo, name and tax id (`MmoNit`), the two texts, the page
// number, the date and the time.
void addLetterhead(report::Template& design, const QString& title, const QString& description);

// Adds `PageFooter1`, which uses the variables gStCodUsua and gStNomProg.
void addBrandFooter(report::Template& design);

}  // namespace pelvar
