// Buttons and menu entries, each with its component name, its picture and its guarded click.
#pragma once

#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <functional>

namespace pelvar {

// A flat picture button. Tab reaches it, but a click leaves the focus where it is.
class SpeedButton : public QToolButton {
public:
    SpeedButton(const QString& name, const QString& pictureName, const QString& hint,
                std::function<void()> click = {});
};

// Enter presses it only when it is made the default button.
QPushButton* pushButton(const QString& name, const QString& caption, const QString& pictureName,
                        std::function<void()> click = {});

// A button's own shortcut clicks it a moment later, and the keys typed meanwhile would be lost.
// Its tool tip shows the keys.
void addShortcut(const QKeySequence& keys, QAbstractButton* button);

// The tool tip shows the hint and the keys that do the same, written as the menus write them; the
// hint itself stays as it is.
void showKeysInToolTip(QWidget* widget, const QKeySequence& keys);
// What that tool tip shows.
QString hintWithKeys(const QWidget* widget);

QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption,
                     const QString& pictureName = {}, std::function<void()> click = {});

// Under a menu or a menu bar. The name is also that of the entry that opens it.
QMenu* addSubmenu(QWidget* parent, const QString& name, const QString& caption,
                  const QString& pictureName = {});

}  // namespace pelvar
