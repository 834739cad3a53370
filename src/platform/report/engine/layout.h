// Runs a template over its data and lays its bands out on pages.
#pragma once

#include "platform/report/document.h"
#include "platform/report/environment.h"

namespace pelvar::report {

// On a page other than the template's own, the items keep their share of the width. Every error
// names the band, item or query at fault.
Document layOut(Template design, const Environment& environment, const PageSetup& page);

}  // namespace pelvar::report
