// Opens the program or web page behind a link, with a condition that selects the current record.
#pragma once

#include "platform/dataset/data_set.h"

namespace pelvar::links {

// The field's value as a condition writes it.
QString literalOf(const Field& field);

bool isWebAddress(const QString& path);

// Asks the suite's update library, when there is one, for the newest version of the program.
void updateProgram(const QString& path);

// A program's path may carry arguments, and gets the condition as one more; one that cannot start
// is refused with an error. A page gets it in its parameter block, with the company of the current
// row or, when the rows have none, the one given. An empty path opens nothing.
void open(const QString& path, const QString& condition, const DataSet& rows, int company);

}  // namespace pelvar::links
