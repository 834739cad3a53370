// The two files of a Word merge: its data, and the template that the user writes the letter in.
#pragma once

#include <QWidget>

#include "platform/dataset/data_set.h"

namespace pelvar {

// A line of titles and a line per row, with a tab after every value. Asks before it overwrites.
// Stopped by the user, it keeps the lines so far; after a failure the old file stays. Leaves the
// data set on its first row.
void GenerarArchivoPlano(QWidget* parent, const QString& path, DataSet& rows,
                         const QStringList& fieldNames);

// Creates the template, empty, when it is missing.
void AbrirAplicacionWord(QWidget* parent, const QString& templatePath);

}  // namespace pelvar
