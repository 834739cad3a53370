/*
 * Checks a real message box from inside: a queued function measures it and closes it while the
 * call that opened it waits, and the results are compared once that call returns.
 */
#include <QTimer>

#include "platform/widgets/message_boxes.h"
#include "platform/widgets/spanish_interface.h"
#include "support/test_widgets.h"

namespace pelvar::test {
namespace {

// The window manager writes the title in bold, beside the frame's icon and buttons.
TEST(MessageBoxes, AreAtLeastAsWideAsTheirTitleAndTakeTheirOwnCaptions) {
    const SpanishInterface spanish;
    QWidget window;
    window.show();
    int width = 0, titleWidth = 0;
    QStringList captions;
    // Queued first because messageBox blocks until the box closes; the timer then fires in the
    // box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        QFont bold = box->font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        width = box->width();
        for (QAbstractButton* button : box->buttons())
            captions << button->text();
        box->button(QMessageBox::Discard)->click();
    });
    EXPECT_EQ(
        messageBox(&window, QMessageBox::Question, "Programación Vacaciones", "¿Sí?",
                   QMessageBox::Save | QMessageBox::Discard, {{QMessageBox::Save, "&Aplicar"}}),
        QMessageBox::Discard);
    EXPECT_GE(width, titleWidth + 100);
    // Button order depends on the platform's layout, so both lists are compared sorted, with '&'
    // before 'D'.
    captions.sort();
    EXPECT_EQ(captions, QStringList({"&Aplicar", "Descartar"}));  // Qt's own, in Spanish
}

}  // namespace
}  // namespace pelvar::test
