// A document as a workbook that can be calculated with: numbers and dates stay numbers and dates,
// and each column of the detail is one column of the sheet.
#pragma once

#include "platform/report/document.h"

namespace pelvar::report {

void exportSpreadsheet(const Document& document, const QString& path);

}  // namespace pelvar::report
