// Message boxes and file dialogs: Spanish in every locale, and as wide as what they say.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QTreeView>

#include "platform/core/formats.h"
#include "platform/widgets/file_dialogs.h"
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
    // messageBox does not return while the box is open, so whatever inspects it must be queued
    // before the call and runs in the box's event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        QFont bold = box->font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        width = box->width();
        for (QAbstractButton* button : box->buttons())
            captions << button->text();
        // Clicked last: it closes the box and makes messageBox return Discard, after which there
        // is nothing left to measure.
        box->button(QMessageBox::Discard)->click();
    });
    EXPECT_EQ(
        messageBox(&window, QMessageBox::Question, "Programación Vacaciones", "¿Sí?",
                   QMessageBox::Save | QMessageBox::Discard, {{QMessageBox::Save, "&Aplicar"}}),
        QMessageBox::Discard);
    EXPECT_GE(width, titleWidth + 100);
    captions.sort();
    EXPECT_EQ(captions, QStringList({"&Aplicar", "Descartar"}));  // Qt's own, in Spanish
}

// Whatever language the system speaks, and with room for what each column says.
TEST(FileDialogs, SpeakSpanishAndShowTheirColumnsWhole) {
    const SpanishInterface spanish;
    const QString folder = scratchPath("elegir");
    QDir(folder).mkpath("Nóminas");
    QStringList cells;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        // The detail list of Qt's own dialog, found by its object name; a native dialog of the
        // system has no such child.
        auto* list = dialog->findChild<QTreeView*>("treeView");
        // The model reads the folder in the background, so the row appears some time after the
        // dialog does.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) > 0; }));
        // Lets whatever the new row has queued, such as layout, run before the widths are read.
        QApplication::processEvents();
        const QModelIndex first = list->model()->index(0, 0, list->rootIndex());
        for (int column = 0; column < 4; ++column) {
            const QModelIndex cell = first.siblingAtColumn(column);
            cells << cell.data().toString();
            // The name column is read but not measured; the other three must be at least as wide
            // as their text.
            if (column > 0) {
                EXPECT_GE(list->columnWidth(column),
                          list->fontMetrics().horizontalAdvance(cell.data().toString()))
                    << column;
            }
        }
        // Ends the dialog's event loop, so that askFileToOpen returns and the checks below can
        // run.
        dialog->reject();
    });
    EXPECT_EQ(askFileToOpen(nullptr, "Abrir", "Abrir", kAllFiles, folder), "");
    // Stops here if the queued function gave up early, since the indices below would then be out
    // of range.
    ASSERT_EQ(cells.size(), 4);
    EXPECT_EQ(cells[0], "Nóminas");
    EXPECT_EQ(cells[2], "Carpeta");
    const QDate modified = QFileInfo(folder + "/Nóminas").lastModified().date();
    // Only the beginning is compared, which leaves the time after the date free.
    EXPECT_TRUE(cells[3].startsWith(formats::date(DateTime(modified)))) << cells[3].toStdString();
}

}  // namespace
}  // namespace pelvar::test
