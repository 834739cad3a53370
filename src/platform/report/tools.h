// What the preview and the designer share as windows.
#pragma once

#include <QKeySequence>
#include <QToolButton>

namespace pelvar::report {

// A picture button that shows its caption too, unless that is empty.
QToolButton* tool(const QString& name, const QString& pictureName, const QString& caption,
                  const QString& hint, std::function<void()> click = {},
                  const QKeySequence& shortcut = {});

// Gives the window that size, or as much of it as the screen has.
void fitOnScreen(QWidget* window, QSize wanted);

}  // namespace pelvar::report
