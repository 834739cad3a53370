#include "platform/widgets/message_boxes.h"

#include <QApplication>

#include "platform/widgets/cursor.h"

namespace pelvar {
namespace {

QString currentTitle = "Pelvar";

}  // namespace

const QString& applicationTitle() {
    return currentTitle;
}

void setApplicationTitle(const QString& title) {
    currentTitle = title;
}

QMessageBox::StandardButton messageBox(QWidget* parent, QMessageBox::Icon icon,
                                       const QString& title, QString text,
                                       QMessageBox::StandardButtons buttons) {
    text.replace("\r\n", "\n").replace('\r', '\n');
    QMessageBox box(icon, title, text, buttons, parent ? parent : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    const ScopedCursor arrow(Qt::ArrowCursor);
    return QMessageBox::StandardButton(box.exec());
}

void showMessage(QWidget* parent, const QString& text) {
    messageBox(parent, QMessageBox::NoIcon, applicationTitle(), text);
}

void inform(QWidget* parent, const QString& text, const QString& title) {
    messageBox(parent, QMessageBox::Information, title, text);
}

void warn(QWidget* parent, const QString& text, const QString& title) {
    messageBox(parent, QMessageBox::Warning, title, text);
}

void showError(QWidget* parent, const QString& text, const QString& title) {
    messageBox(parent, QMessageBox::Critical, title, text);
}

bool confirm(QWidget* parent, const QString& question, const QString& title) {
    return messageBox(parent, QMessageBox::Question, title, question,
                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace pelvar
