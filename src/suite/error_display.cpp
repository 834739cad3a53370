// ZumError: shows the errors of the suite's programs.
#include <QApplication>

#include "platform/core/error.h"
#include "platform/system/library.h"
#include "platform/widgets/message_boxes.h"

// Kinds: R resources, D database, C conversion, X any other error, G no error object. Most X are
// the refusal of a business rule and most C a typing slip, so those two only warn.
PELVAR_EXPORT void PGnMostrarError(WId window, const char16_t* title, char16_t kind, int,
                                   const std::exception* error) {
    QWidget* parent = QApplication::activeWindow();
    pelvar::messageBox(parent ? parent : QWidget::find(window),
                       kind == u'X' || kind == u'C' ? QMessageBox::Warning : QMessageBox::Critical,
                       QString::fromUtf16(title),
                       error ? pelvar::messageOf(*error) : "Se ha producido un error.");
}
