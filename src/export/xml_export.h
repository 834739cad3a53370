// A data set as an XML data packet: the description of its stored fields, then its rows.
#pragma once

#include "export/row_walk.h"

namespace pelvar {

// A row is an element with one attribute for each field that is not null. A text with a character
// that XML cannot carry refuses the export, naming where each was, and leaves the file as it was.
void exportXml(const DataSet& rows, const QString& path, TFrmEspera& wait);

}  // namespace pelvar
