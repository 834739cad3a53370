// The automatic layout of a user's report: one column per chosen field, under the letterhead.
#pragma once

#include "platform/report/template.h"

namespace pelvar {

// The name under which a user's report sees the screen's rows.
inline constexpr char kScreenRows[] = "QryDatos";

// The two lists go in step and are not empty. Throws for more fields than a page can take.
report::Template FormaQuickDesigner(const QStringList& fields, const QStringList& titles);

}  // namespace pelvar
