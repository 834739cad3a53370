/*
 * Small helpers for tool buttons and window sizes.
 */
#include "platform/report/tools.h"

#include <QScreen>

#include "platform/widgets/buttons.h"

namespace pelvar::report {

QToolButton* tool(const QString& name, const QString& pictureName, const QString& caption,
                  const QString& hint, std::function<void()> click, const QKeySequence& shortcut) {
    auto* button = new SpeedButton(name, pictureName, hint, std::move(click));
    if (!caption.isEmpty()) {
        button->setText(caption);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // Must follow setText, which replaces the shortcut with the caption's mnemonic; the test keeps
    // that mnemonic when no shortcut is given.
    if (!shortcut.isEmpty())
        button->setShortcut(shortcut);
    return button;
}

void fitOnScreen(QWidget* window, QSize wanted) {
    // resize leaves the frame out, so room for it is set aside: 1400x700 wanted on 1366x768
    // available gives 1346x700.
    constexpr QSize kWindowFrame(20, 50);
    window->resize(wanted.boundedTo(window->screen()->availableSize() - kWindowFrame));
}

}  // namespace pelvar::report
