// Driving real windows by object name, with keys and clicks.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>

#include "support/testing.h"

namespace pelvar::test {

// Throws when there is none, which fails the test at that point.
template <class Object = QWidget>
Object* child(const QObject* parent, const QString& name) {
    if (auto* found = parent->findChild<Object*>(name))
        return found;
    throw std::runtime_error("no component named " + name.toStdString());
}

// Shows the window and makes it the one that has the keyboard.
void activate(QWidget* window);

// With the mouse; fails when the button is hidden or disabled.
void click(QAbstractButton* button);
void click(const QObject* parent, const QString& buttonName);
// Fails when the menu entry is hidden or disabled.
void trigger(const QObject* parent, const QString& actionName);

// To the widget that has the focus, whichever it is after each key. '\t' is Tab and '\n' Enter.
// A menu that is open takes what is pressed, as it takes the keyboard.
void type(const QString& text);
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Focuses the edit, and types over what it holds.
void fill(const QObject* parent, const QString& editName, const QString& text);

// While it lives, it stands for the user at every modal window. It reads each message box and
// answers it. A dialog that was announced is handed to its driver, and closed if that leaves it
// open; any other is a failure, except for the windows that only show progress.
class User : public QObject {
public:
    User();
    ~User() override;

    // OK, where the box has no such button, and else what Esc would choose.
    QMessageBox::StandardButton answer = QMessageBox::Yes;

    void onDialog(const QString& objectName, std::function<void(QWidget*)> drive);
    // The texts of the boxes since the last call.
    QStringList takeTexts();
    // And the details of those that had some.
    QStringList takeDetails();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void attend(QDialog* dialog);

    QStringList texts_;
    QStringList details_;
    std::deque<std::pair<QString, std::function<void(QWidget*)>>> drivers_;
};

}  // namespace pelvar::test
