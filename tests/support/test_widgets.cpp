/*
 * Plays the user for the tests: sends mouse and key events to widgets found by name, and answers
 * the modal windows that these open. Each helper lets pending events run after its input and gives
 * the window its activity back, because the next key goes to whatever then has the focus. User
 * watches the whole application for dialogs being shown and deals with each from inside that
 * dialog's own event loop, so a click that opens one returns only when it is closed.
 */
#include "support/test_widgets.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace pelvar::test {
namespace {

QWidget* focused() {
    QWidget* widget = QApplication::focusWidget();
    if (!widget)
        throw std::runtime_error("no widget has the focus");
    return widget;
}

// The offscreen platform has no window manager to give the focus back when a dialog closes.
void reactivate(QWidget* window) {
    // The events run first so that a dialog which is closing or opening has settled. A window that
    // is active by then, such as a new dialog, is left alone.
    QApplication::processEvents();
    if (window && window->isVisible() && !QApplication::activeWindow())
        activate(window);
}

}  // namespace

void activate(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    // A time-out is recorded as a failure without throwing, so the caller carries on.
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }))
        ADD_FAILURE() << "the window did not become active";
}

void click(QAbstractButton* button) {
    EXPECT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
    // The click may destroy the window; the QPointer is then null, which reactivate() skips.
    const QPointer window = button->window();
    // Near the left edge, where a radio button has its indicator: the middle of a wide one can lie
    // outside the part that reacts.
    QTest::mouseClick(button, Qt::LeftButton, {}, {8, button->height() / 2});
    reactivate(window);
}

void click(const QObject* parent, const QString& buttonName) {
    click(child<QAbstractButton>(parent, buttonName));
}

void trigger(const QObject* parent, const QString& actionName) {
    auto* action = child<QAction>(parent, actionName);
    EXPECT_TRUE(action->isVisible() && action->isEnabled()) << actionName.toStdString();
    const QPointer window = QApplication::activeWindow();
    action->trigger();
    reactivate(window);
}

// An open menu takes the keys, as it does the keyboard's.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!target)
        target = focused();
    const QPointer window = target->window();
    QTest::keyClick(target, key, modifiers);
    reactivate(window);
}

void type(const QString& text) {
    for (const QChar character : text) {
        // These two go through press(), which reactivates the window afterwards. For the rest, the
        // upper-case code serves as the key and the character itself as the text, so "a" is sent
        // as Key_A with "a".
        if (character == '\t' || character == '\n')
            press(character == '\t' ? Qt::Key_Tab : Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key(character.toUpper().unicode()),
                                QString(character), Qt::NoModifier);
    }
}

void fill(const QObject* parent, const QString& editName, const QString& text) {
    QWidget* edit = child(parent, editName);
    EXPECT_TRUE(edit->isVisible() && edit->isEnabled()) << editName.toStdString();
    edit->setFocus(Qt::MouseFocusReason);
    reactivate(edit->window());
    // With everything selected, the first character typed replaces the old text. When no character
    // comes first, as in "" or "\t", Delete has to clear the edit.
    press(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty() || text.front() == '\t' || text.front() == '\n')
        press(Qt::Key_Delete);
    type(text);
}

User::User() {
    qApp->installEventFilter(this);
}

User::~User() {
    // A dialog that was announced but did not open fails the test here.
    for (const auto& [name, drive] : drivers_)
        ADD_FAILURE() << name.toStdString() << " was never shown";
}

void User::onDialog(const QString& objectName, std::function<void(QWidget*)> drive) {
    drivers_.emplace_back(objectName, std::move(drive));
}

QStringList User::takeTexts() {
    // A dialog already shown may still be waiting for its timer, so its text is collected first.
    QApplication::processEvents();
    return std::exchange(texts_, {});
}

QStringList User::takeDetails() {
    QApplication::processEvents();
    return std::exchange(details_, {});
}

bool User::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show)
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    // At the Show event the dialog is not yet in its event loop, so the work is put off with a
    // zero timer. With the dialog as context, the call is dropped if the dialog is destroyed
    // before.
    if (dialog && dialog->isModal() && dialog->objectName() != "FrmEspera" &&
        dialog->objectName() != "FrmInfoP50")
        QTimer::singleShot(0, dialog, [this, dialog] { attend(dialog); });
    return false;
}

void User::attend(QDialog* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        texts_ << box->text();
        if (!box->detailedText().isEmpty())
            details_ << box->detailedText();
        QAbstractButton* button = box->button(answer);
        if (!button)
            button = box->button(QMessageBox::Ok);
        return (button ? button : box->escapeButton())->click();
    }
    const QPointer open = dialog;
    // Only the front is compared, so dialogs must be announced in the order in which they open.
    if (!drivers_.empty() && drivers_.front().first == dialog->objectName()) {
        // Taken off the queue before it runs, because a driver may open a further dialog, which
        // re-enters this method and needs the next entry at the front.
        const auto drive = std::move(drivers_.front().second);
        drivers_.pop_front();
        activate(dialog);
        // An exception becomes a failure with its text here, and does not pass through Qt's event
        // loop.
        EXPECT_EQ(errorOf([&] { drive(dialog); }), "");
    } else {
        ADD_FAILURE() << "unexpected dialog " << dialog->objectName().toStdString();
    }
    // A dialog left open would keep its caller waiting for good.
    if (open && open->isVisible())
        open->done(QDialog::Rejected);
}

}  // namespace pelvar::test
