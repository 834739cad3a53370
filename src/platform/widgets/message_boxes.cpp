/*
 * Shows modal message boxes, all of them through messageBox; the shorter functions only choose its
 * icon, title and buttons. The text first has its line breaks made uniform, then may lose a
 * database library's words to the details, and only after that is the box built and run. The
 * application's title is a single string shared by the whole process.
 */
#include "platform/widgets/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>

#include "platform/widgets/cursor.h"

namespace pelvar {
namespace {

QString currentTitle = "Pelvar";

// The window manager writes the title beside its icon and its three buttons, in a bolder font.
void keepTitleWhole(QMessageBox& box) {
    // Adds an empty row of no height across the layout, whose minimum width holds the box open. A
    // title 200 pixels wide in bold asks for 320.
    QFont font = box.font();
    font.setBold(true);
    constexpr int kFrameButtons = 120;
    const int wanted = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kFrameButtons;
    if (auto* layout = qobject_cast<QGridLayout*>(box.layout()))
        layout->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                        layout->rowCount(), 0, 1, layout->columnCount());
}

// What follows this text of the server's is the database library's, in its own language: how it
// failed to reach the database, or why the database ended the connection.
constexpr char kOutage[] = "No fue posible usar la base de datos: ";
// An ending that is already in our words. It is compared with everything after kOutage, so it has
// to match to the letter.
constexpr char kOwnOutage[] = "su dirección no es válida.";

// Moves those words into the details, and says in ours what happened.
void sayOutageInOurWords(QString& text, QString& details) {
    const qsizetype at = text.indexOf(kOutage);
    if (at < 0)
        return;
    // std::size counts the terminating null, hence the 1 taken off. From "No fue posible usar la
    // base de datos: timeout" this takes "timeout", which goes to the details while our own
    // sentence replaces it in the text.
    const QString theirs = text.mid(at + qsizetype(std::size(kOutage)) - 1).trimmed();
    if (theirs.isEmpty() || theirs == kOwnOutage)
        return;
    text = text.left(at) + kOutage +
           "no está disponible, o se perdió la conexión con ella. Intente de nuevo en unos "
           "minutos; si sigue así, avise al administrador.";
    // The library's words go ahead of any details the caller gave.
    details = details.isEmpty() ? theirs : theirs + '\n' + details;
}

}  // namespace

const QString& applicationTitle() {
    return currentTitle;
}

void setApplicationTitle(const QString& title) {
    currentTitle = title;
}

QMessageBox::StandardButton messageBox(QWidget* parent, QMessageBox::Icon icon,
                                       const QString& title, QString text,
                                       QMessageBox::StandardButtons buttons,
                                       const ButtonCaptions& captions,
                                       QMessageBox::StandardButton onEscape, QString details) {
    // The pair has to be replaced first: otherwise "\r\n" would turn into two line breaks.
    text.replace("\r\n", "\n").replace('\r', '\n');
    sayOutageInOurWords(text, details);
    QMessageBox box(icon, title, text, buttons, parent ? parent : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(details);
    for (const auto& [which, caption] : captions)
        if (QAbstractButton* button = box.button(which))
            button->setText(caption);
    if (onEscape != QMessageBox::NoButton)
        box.setEscapeButton(onEscape);
    keepTitleWhole(box);
    // A named object, so it lives until exec() has returned.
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

void showError(QWidget* parent, const QString& text, const QString& title, const QString& details) {
    messageBox(parent, QMessageBox::Critical, title, text, QMessageBox::Ok, {},
               QMessageBox::NoButton, details);
}

bool confirm(QWidget* parent, const QString& question, const QString& title) {
    // Esc counts as No, because Qt takes the only button with the No role as the escape button.
    return messageBox(parent, QMessageBox::Question, title, question,
                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace pelvar
