// Prepared reports kept in files of their own: the pages as they were laid out, with their styles,
// pictures and outline, so that they open again page for page without the data or the design.
#pragma once

#include "platform/report/document.h"

namespace pelvar::report {

inline constexpr char kPageFileSuffix[] = "prp";
inline constexpr char kPageFileFilter[] = "Reporte preparado (*.prp)";

// Replaces the file whole. Throws Error.
void savePages(const Document& document, const QString& path);
// Throws Error, with its own words for a file that is not one of these, is damaged, or comes from
// a newer version.
Document loadPages(const QString& path);

}  // namespace pelvar::report
