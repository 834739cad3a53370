// Asking the user for a file or a folder. Each returns the path, or nothing when the user cancels.
// Filters read "Texto (*.txt)" and are separated by ";;".
#pragma once

#include <QWidget>

namespace pelvar {

inline constexpr char kAllFiles[] = "Todos los archivos (*)";

enum class Overwrite { DialogAsks, CallerAsks };

// A name typed without an extension gets that of the filter in use.
QString askFileToSave(QWidget* parent, const QString& name, const QString& title,
                      const QString& filters, const QString& proposedName = {},
                      Overwrite overwrite = Overwrite::DialogAsks);

QString askFileToOpen(QWidget* parent, const QString& name, const QString& title,
                      const QString& filters, const QString& startAt = {});

QString askFolder(QWidget* parent, const QString& name, const QString& title,
                  const QString& startAt = {});

}  // namespace pelvar
