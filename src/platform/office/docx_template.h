// An empty Word document, for the user to write his letter in.
#pragma once

#include <QString>

namespace pelvar {

// One blank page of Letter size.
void writeEmptyDocx(const QString& path);

}  // namespace pelvar
