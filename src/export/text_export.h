// Rows as lines of text, with tabs between the values, in Windows-1252.
#pragma once

#include "export/row_walk.h"

namespace pelvar {

// Without an end. A tab or line break inside a text becomes a blank, so that columns never shift.
QByteArray tabSeparated(const QStringList& texts);
// The values of the row being read. A binary one is left empty.
QByteArray tabSeparated(const Fields& fields);

// Every stored field, but the audit ones only for an auditor.
void exportText(const DataSet& rows, const QString& path, bool auditor, TFrmEspera& wait);

}  // namespace pelvar
