// Runs a template over its data and lays its bands out on pages.
#pragma once

#include "platform/report/document.h"
#include "platform/report/environment.h"

namespace pelvar::report {

// Takes each page as soon as it is laid out, in order.
using PageSink = std::function<void(Page&&)>;

// On a page other than the template's own, the items keep their share of the width. Every error
// names the band, item or query at fault.
Document layOut(Template design, const Environment& environment, const PageSetup& page);
// The same without keeping the pages, so that a long report takes no more memory than a short
// one. The cells point into the styles, which must outlive the pages.
void layOut(Template design, const Environment& environment, const PageSetup& page, Styles& styles,
            const PageSink& sink);

}  // namespace pelvar::report
