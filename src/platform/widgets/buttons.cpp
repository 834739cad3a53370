#include "platform/widgets/buttons.h"

#include <QShortcut>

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
    button->setAutoDefault(false);
    if (click)
        onClick(button, std::move(click));
    return button;
}

void addShortcut(const QKeySequence& keys, QAbstractButton* button) {
    new QShortcut(keys, button, button, &QAbstractButton::click);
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
    parent->addAction(named(name, menu->menuAction()));
    return menu;
}

}  // namespace pelvar
