// Going through the rows of an export while a window keeps the user informed.
#pragma once

#include "controls/wait_windows.h"
#include "platform/dataset/data_set.h"

namespace pelvar {

using Fields = std::vector<const Field*>;

// What goes out is what is saved: a row being edited is posted first.
DataSet& posted(DataSet& rows);

// Those of the names that the data set has, in the order of the names.
Fields fieldsNamed(const DataSet& rows, const QStringList& names);

// Peeks at each row in turn. Events are handled between rows, where the screen reads its own.
void walkRows(const DataSet& rows, TFrmEspera& wait, const std::function<void()>& visit);

}  // namespace pelvar
