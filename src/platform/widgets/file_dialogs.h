// Asking the user where to put a file.
#pragma once

#include <QWidget>

namespace pelvar {

// The path, or nothing when the user cancels. Filters read "Texto (*.txt)" and are separated by
// ";;"; a name typed without an extension gets that of the filter in use.
QString askFileToSave(QWidget* parent, const QString& name, const QString& title,
                      const QString& filters, const QString& proposedName = {});

}  // namespace pelvar
