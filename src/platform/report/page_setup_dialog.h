// Asks for the paper, its orientation and its margins.
#pragma once

#include <QWidget>
#include <optional>

#include "platform/report/template.h"

namespace pelvar::report {

// Nothing when the user cancels or changes nothing.
std::optional<PageSetup> askPageSetup(const PageSetup& current, QWidget* parent);

}  // namespace pelvar::report
