// How a field looks in a workbook: as typed cells with a format, or as texts.
#pragma once

#include "platform/dataset/field.h"

namespace pelvar::excel {

// In the file's own notation. For a date, the row being read decides whether the time is shown.
QString formatOf(const Field& field);
// In characters.
int widthOf(const Field& field);

Value typedValue(const Field& field);

using Cell = std::function<Value()>;
// What reads the field as the user would write it; null for an empty cell.
Cell textOf(const Field& field);

}  // namespace pelvar::excel
