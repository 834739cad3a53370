// A template as it is stored: JSON that names its format and version, and holds the properties
// that differ from their defaults.
#pragma once

#include "platform/report/template.h"

namespace pelvar::report {

QByteArray saveTemplate(const Template& design);

// Throws for a stream that is damaged, of another format or of a later version.
Template loadTemplate(const QByteArray& stream);

}  // namespace pelvar::report
