// A question with one answer among several.
#pragma once

#include <QWidget>

namespace pelvar {

// The index chosen, or -1.
int InputOptionSelect(QWidget* parent, const QString& caption, const QStringList& options,
                      const QString& groupCaption = {}, int selected = 0);

}  // namespace pelvar
