/*
 * Builds buttons, menu entries and submenus, and ties keys to buttons. A click handler is
 * connected through onClick, and an empty one connects nothing. A shortcut clicks its button and
 * leaves its keys in a property of the widget. The tool tip reads that property just before it
 * shows, so a hint changed later still appears with its keys.
 */
#include "platform/widgets/buttons.h"

#include <QHelpEvent>
#include <QShortcut>
#include <QToolTip>

#include "platform/widgets/icons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {

SpeedButton::SpeedButton(const QString& name, const QString& pictureName, const QString& hint,
                         std::function<void()> click) {
    setObjectName(name);
    setIcon(picture(pictureName));
    setIconSize({22, 22});
    setToolTip(hint);
    setAccessibleName(hint);
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    if (click)
        onClick(this, std::move(click));
}

QPushButton* pushButton(const QString& name, const QString& caption, const QString& pictureName,
                        std::function<void()> click) {
    auto* button = named(name, new QPushButton(picture(pictureName), caption));
    // In a dialog Qt makes push buttons auto-default, and Enter could then press one that nobody
    // made the default.
    button->setAutoDefault(false);
    if (click)
        onClick(button, std::move(click));
    return button;
}

void addShortcut(const QKeySequence& keys, QAbstractButton* button) {
    new QShortcut(keys, button, button, &QAbstractButton::click);
    showKeysInToolTip(button, keys);
}

namespace {

constexpr char kKeys[] = "pelvarKeys";

}  // namespace

void showKeysInToolTip(QWidget* widget, const QKeySequence& keys) {
    widget->setProperty(kKeys, keys);
    // True keeps Qt from showing the plain hint instead; without a hint the event goes its usual
    // way.
    filterEvents(widget, widget, [widget](QObject*, QEvent* event) {
        if (event->type() != QEvent::ToolTip || widget->toolTip().isEmpty())
            return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hintWithKeys(widget),
                           widget);
        return true;
    });
}

// The hint "Guardar" with Ctrl+S gives "Guardar  (Ctrl+S)"; a widget without the property gives
// the bare hint.
QString hintWithKeys(const QWidget* widget) {
    const auto keys = widget->property(kKeys).value<QKeySequence>();
    if (keys.isEmpty() || widget->toolTip().isEmpty())
        return widget->toolTip();
    return widget->toolTip() + "  (" + keys.toString(QKeySequence::NativeText) + ')';
}

QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption,
                     const QString& pictureName, std::function<void()> click) {
    QAction* item = named(name, menu->addAction(picture(pictureName), caption));
    if (click)
        onClick(item, std::move(click));
    return item;
}

QMenu* addSubmenu(QWidget* parent, const QString& name, const QString& caption,
                  const QString& pictureName) {
    auto* menu = named(name, new QMenu(caption, parent));
    menu->setIcon(picture(pictureName));
    // A parent alone does not put a QMenu into a menu or a bar; its action must be added there.
    parent->addAction(named(name, menu->menuAction()));
    return menu;
}

}  // namespace pelvar
