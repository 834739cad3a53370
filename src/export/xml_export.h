// A data set as an XML data packet: the description of its stored fields, then its rows.
#pragma once

#include "export/row_walk.h"

namespace pelvar {

// A row is an element with one attribute for each field that is not null.
void exportXml(const DataSet& rows, const QString& path, TFrmEspera& wait);

}  // namespace pelvar
