// Modal message boxes. Their text is never read as markup, and a carriage return breaks the line.
#pragma once

#include <QMessageBox>

namespace pelvar {

// The caption of the application's own boxes.
const QString& applicationTitle();
void setApplicationTitle(const QString& title);

using ButtonCaptions = std::vector<std::pair<QMessageBox::StandardButton, QString>>;

// A null parent stands for the active window. The box is at least as wide as its title, and the
// captions replace those of the standard buttons named. Esc chooses `onEscape` when it is given.
// The details, as another program's own words, are shown only when the user asks for them; so are
// those of the database's library that follow our text of an outage.
QMessageBox::StandardButton messageBox(QWidget* parent, QMessageBox::Icon icon,
                                       const QString& title, QString text,
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                       const ButtonCaptions& captions = {},
                                       QMessageBox::StandardButton onEscape = QMessageBox::NoButton,
                                       QString details = {});

void showMessage(QWidget* parent, const QString& text);
void inform(QWidget* parent, const QString& text, const QString& title = "Información");
void warn(QWidget* parent, const QString& text, const QString& title = "Advertencia");
void showError(QWidget* parent, const QString& text, const QString& title = "Error",
               const QString& details = {});
// Yes or No.
bool confirm(QWidget* parent, const QString& question, const QString& title = "Confirmación");

}  // namespace pelvar
