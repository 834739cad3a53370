/*
 * Drives the report preview and designer through their widgets as a user would, then checks the
 * pages, files or design that result. The fixture holds a three-page report and a User, whose
 * handlers run on a dialog that opens under the given object name. A handler is therefore
 * registered before the call or click that opens its dialog, and handlers nest where one dialog
 * opens another. Two tests do without the fixture: one picks a colour through a property editor,
 * the other places a new item in a Draft.
 */
#include <gmock/gmock.h>

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

#include "platform/report/designer/canvas.h"
#include "platform/report/preview/page_file.h"
#include "platform/report/property_editor.h"
#include "platform/report/report.h"
#include "platform/report/sample_report.h"
#include "platform/widgets/spanish_interface.h"
#include "support/read_back.h"
#include "support/test_widgets.h"

namespace pelvar::report {
namespace {

using namespace test;

// Three pages, one per zone.
class ReportWindows : public testing::Test {
protected:
    // Band 0 is the group header with item ZonaTexto and band 1 the data band with item Nombre, so
    // in the tests the Selection {1, 0} is Nombre and {0, 0} is ZonaTexto.
    ReportWindows() {
        Band& zone = addLine(report.design, BandKind::GroupHeader, "Zona", "[Datos.ZONA]");
        zone.condition = "Datos.ZONA";
        // A change of ZONA begins a new page; with three different zones in three rows, each page
        // holds one zone and one name.
        zone.newPage = true;
        report.design
            .addBand(BandKind::Data, "Fila", 20,
                     {fieldItem("Datos", "NOMBRE", {100, 0, 100, 20}, {}, "Nombre")})
            .dataSet = "Datos";
        // The rows give ZONA and NOMBRE alone; TableRows::value answers an empty Value for the
        // columns beyond them. Ana stands on pages 1 and 3, which the search test relies on.
        report.environment = environmentOver({{"Norte", "Ana"}, {"Sur", "Luis"}, {"Este", "Ana"}});
    }

    // The work runs before openDesigner returns, so it has to end by closing the designer. The
    // result is openDesigner's: true in the test that accepts, false in the one that cancels.
    bool design(const std::function<void(QWidget*, Canvas*)>& work) {
        user.onDialog("FrmDisenador", [&](QWidget* designer) {
            work(designer, static_cast<Canvas*>(child(designer, "Lienzo")));
        });
        return report.openDesigner(nullptr);
    }

    // Both points are in the canvas's own coordinates, rounded to whole pixels.
    static void drag(Canvas* canvas, QPointF from, QPointF by) {
        QTest::mousePress(canvas, Qt::LeftButton, {}, from.toPoint());
        QTest::mouseMove(canvas, (from + by).toPoint());
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, (from + by).toPoint());
    }

    // A drag of no distance is a click in the object's middle, which selects it without moving it.
    static void select(Canvas* canvas, Selection object) {
        drag(canvas, canvas->placeOf(object).center(), {});
    }

    Report report{"Reporte"};
    User user;
};

TEST_F(ReportWindows, PreviewNavigatesAndFinds) {
    user.onDialog("FrmVistaPrevia", [&](QWidget* preview) {
        const auto* page = child<QSpinBox>(preview, "EdtPagina");
        EXPECT_EQ(child<QLabel>(preview, "LblPaginas")->text(), "de 3");
        // The last page is 3 and one step back is 2; the change of zoom must leave it there.
        click(preview, "BtnUltima");
        click(preview, "BtnAnterior");
        child<QComboBox>(preview, "CmbZoom")->setCurrentText("50 %");
        EXPECT_EQ(page->value(), 2);

        // The search ignores case, goes on from the current page and wraps round: from page 2 it
        // finds Ana on 3, then on 1. The line end in the text sets it off, as the button does.
        fill(preview, "EdtBuscar", "ANA\n");
        EXPECT_EQ(page->value(), 3);
        click(preview, "BtnBuscar");
        EXPECT_EQ(page->value(), 1);
        fill(preview, "EdtBuscar", "Eva\n");
        EXPECT_EQ(user.takeTexts(), QStringList{"No se encontró el texto 'Eva'."});
    });
    report.preview(nullptr);
}

TEST_F(ReportWindows, PreviewSavesAndLoadsTheReportAndMovesByItsOutline) {
    const QString path = scratchPath("guardado.prp");
    user.onDialog("FrmVistaPrevia", [&](QWidget* preview) {
        EXPECT_TRUE(child(preview, "ArbolEsquema")->isVisible());
        user.onDialog("DlgGuardarReporte", [](QWidget* dialog) {
            // Typed without an extension; the file is opened below as guardado.prp, so saving has
            // to add it.
            fill(dialog, "fileNameEdit", scratchPath("guardado") + '\n');
        });
        click(preview, "BtnGuardar");
        report.environment = environmentOver({});  // what is loaded owes nothing to the data

        user.onDialog("DlgAbrirReporte",
                      [&](QWidget* dialog) { fill(dialog, "fileNameEdit", path + '\n'); });
        // The loaded report opens in a second preview of the same name, so its handler is
        // registered while the first one's is already running.
        user.onDialog("FrmVistaPrevia", [&](QWidget* loaded) {
            EXPECT_EQ(loaded->windowTitle(), "Presentación Preliminar - guardado.prp");
            EXPECT_EQ(child<QLabel>(loaded, "LblPaginas")->text(), "de 3");
            EXPECT_FALSE(child(loaded, "BtnPagina")->isEnabled());
            auto* outline = child<QTreeWidget>(loaded, "ArbolEsquema");
            EXPECT_TRUE(outline->isVisible());
            ASSERT_EQ(outline->topLevelItemCount(), 3);
            EXPECT_EQ(outline->topLevelItem(2)->text(0), "Este");

            const auto* page = child<QSpinBox>(loaded, "EdtPagina");
            outline->setFocus();
            // The outline's lines stand in page order, Norte, Sur, Este: End reaches the third and
            // page 3, Up the second and page 2.
            QTest::keyClick(outline, Qt::Key_End);
            EXPECT_EQ(page->value(), 3);
            QTest::keyClick(outline, Qt::Key_Up);
            EXPECT_EQ(page->value(), 2);
            // The page is already Sur's, so it goes back to 1 first; otherwise the click on Sur
            // would prove nothing.
            click(loaded, "BtnPrimera");
            // visualItemRect answers in viewport coordinates, so the click is sent to the viewport
            // and not to the tree.
            const QRect sur = outline->visualItemRect(outline->topLevelItem(1));
            QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, sur.center());
            EXPECT_EQ(page->value(), 2);

            click(loaded, "BtnEsquema");
            EXPECT_FALSE(outline->isVisible());
        });
        click(preview, "BtnAbrir");
    });
    report.preview(nullptr);
    EXPECT_EQ(textsOf(loadPages(path)), (QStringList{"Norte|Ana", "Sur|Luis", "Este|Ana"}));
}

TEST_F(ReportWindows, PreviewExportsOnThePageThatWasSetUp) {
    user.onDialog("FrmVistaPrevia", [&](QWidget* preview) {
        user.onDialog("FrmPrepararPagina", [](QWidget* dialog) {
            QTest::keyClick(child(dialog, "CmbOrientacion"), Qt::Key_Down);
            click(dialog, "BtnAceptar");
        });
        click(preview, "BtnPagina");
        for (const char* button : {"BtnPdf", "BtnExcel"}) {
            // Both exports ask through a dialog of the same name, so a handler is registered in
            // each round. One typed name gives salida.pdf and salida.xlsx.
            user.onDialog("DlgExportarReporte", [](QWidget* dialog) {
                fill(dialog, "fileNameEdit", scratchPath("salida") + '\n');
            });
            click(preview, button);
        }
    });
    report.preview(nullptr);
    EXPECT_EQ(pdfPages(scratchPath("salida.pdf")).size(), 3);
    // 792 by 612 points is 11 by 8.5 inches, wider than high, so the export follows the
    // orientation chosen in the dialog.
    EXPECT_TRUE(outputOf("pdfinfo", {scratchPath("salida.pdf")}).contains("792 x 612 pts"));
    // Three pages of two lines each, the zone and the name, make 6 rows in one sheet.
    EXPECT_EQ(askWorkbook(scratchPath("salida.xlsx"), "sheet.max_row"), "6");
}

TEST_F(ReportWindows, DesignerMovesAndResizesWithMouseAndKeys) {
    EXPECT_TRUE(design([](QWidget* designer, Canvas* canvas) {
        // The place is asked of the canvas anew before each drag, since the step before may have
        // moved or resized the item.
        drag(canvas, canvas->placeOf({1, 0}).center(), {40, 0});
        drag(canvas, canvas->placeOf({1, 0}).bottomRight(), {20, 10});
        press(Qt::Key_Left, Qt::ControlModifier);
        drag(canvas, canvas->placeOf({0, 0}).center(), {-50, 40});  // into the band below
        // The item dropped into band 1 is now its second, hence {1, 1}. One undo takes back the
        // whole of this drag.
        drag(canvas, canvas->placeOf({1, 1}).center(), {0, 300});
        click(designer, "BtnDeshacer");
        click(designer, "BtnAceptar");
    }));
    const Band& row = report.design.band("Fila");
    ASSERT_EQ(row.items.size(), 2u);
    // The drag and the key together take x from 100 to 138; the corner adds 20 and 10 to a size of
    // 100 by 20.
    EXPECT_EQ(row.items[0].rect(), QRectF(138, 0, 120, 30));
    // Dragged 50 to the left from x 0, the item is held at the band's left edge.
    EXPECT_EQ(row.items[1].rect(), QRectF(0, 0, 600, 20));
    // The band grew from 20 to contain the item that is now 30 high.
    EXPECT_EQ(row.height, 30);
}

TEST_F(ReportWindows, DesignerAddsEditsAndDeletesObjects) {
    design([](QWidget* designer, Canvas* canvas) {
        select(canvas, {0, 0});
        press(Qt::Key_Delete);
        auto* tree = child<QTreeWidget>(designer, "ArbolDatos");
        // Child 1 of the data set is its second column, NOMBRE, so each page prints the name twice
        // once ZonaTexto is gone.
        tree->setCurrentItem(tree->topLevelItem(0)->child(1));
        click(designer, "BtnCampo");

        trigger(designer, "MnuBanda5");
        click(designer, "BtnTexto");
        child(designer, "Text")->setFocus();
        // Selecting everything first makes the typing replace whatever text the new item has.
        press(Qt::Key_A, Qt::ControlModifier);
        type("Son [COUNT()]");
        child(designer, "Bold")->setFocus();
        type(" ");
        fill(designer, "Name", "Cuenta");  // and accepted with the focus still there
        click(designer, "BtnAceptar");
    });
    // The new band prints once, after the last row, where COUNT() has reached 3.
    EXPECT_EQ(textsOf(report.prepare()), (QStringList{"Ana|Ana", "Luis|Luis", "Ana|Ana|Son 3"}));
    const Item& count = report.design.bands.back().items.at(0);
    EXPECT_EQ(count.name, "Cuenta");
    EXPECT_TRUE(count.bold);
}

// Whatever the desktop's dialog would speak, the designer's colours are chosen in Qt's own.
TEST(ReportColours, AreChosenInQtsOwnDialogInSpanish) {
    const SpanishInterface spanish;
    QColor stored;
    const PropertyEditor editor =
        editorFor({"Color", "Color"}, QColor(Qt::red),
                  [&](const QVariant& value) { stored = value.value<QColor>(); });
    QString title;
    // Queued before the trigger, because the dialog's own event loop holds trigger() until it
    // closes; the timer fires inside that loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->testOption(QColorDialog::DontUseNativeDialog));
        title = dialog->windowTitle();
        dialog->setCurrentColor(Qt::blue);
        dialog->accept();
    });
    editor.widget->findChild<QAction*>("ElegirColor")->trigger();
    EXPECT_EQ(title, "Selecciona color");
    EXPECT_EQ(stored, QColor(Qt::blue));
    delete editor.widget;
}

// The first item fills the band's whole width and height, so the new text starts at y 16, the
// first whole unit below 15.12. As the band stretches, the text gets Stretch::ToText.
TEST(ReportDraft, ATextAddedToAFullGrowingBandGoesRightBelowAndGrows) {
    Template design;
    const QRectF line(0, 0, design.page.printArea().width(), 15.12);
    design.addBand(BandKind::Data, "Fila", 15.12, {textItem("Llena", line)}).stretches = true;
    Draft draft(design, {});
    draft.addItem(textItem("Texto", {0, 0, 96, 15}));
    EXPECT_EQ(draft.item()->rect().topLeft(), QPointF(0, 16));
    EXPECT_EQ(draft.item()->stretch, Stretch::ToText);
}

TEST_F(ReportWindows, DesignerRefusesBadNamesAndAsksBeforeLosingWork) {
    QStringList errors;
    setErrorHandler([&](const std::exception& error) { errors << messageOf(error); });
    const Template before = report.design;
    EXPECT_FALSE(design([&](QWidget* designer, Canvas* canvas) {
        select(canvas, {1, 0});
        // Datos is taken by a data set, Zona by a band, and the third name has a space; each line
        // end submits the name and brings one error.
        for (const char* name : {"Datos\n", "Zona\n", "a b\n"})
            fill(designer, "Name", name);
        // Deleting the item gives the cancel something to lose. Answered No, the designer stays
        // open; answered Yes, it closes and the report's design is as before.
        click(designer, "BtnBorrar");
        user.answer = QMessageBox::No;
        click(designer, "BtnCancelar");
        EXPECT_TRUE(designer->isVisible());
        user.answer = QMessageBox::Yes;
        click(designer, "BtnCancelar");
    }));
    EXPECT_EQ(errors,
              (QStringList{"El nombre Datos ya está en uso.", "El nombre Zona ya está en uso.",
                           "'a b' no es un nombre válido: use letras sin tilde y cifras, "
                           "sin espacios."}));
    EXPECT_TRUE(report.design == before);
}

}  // namespace
}  // namespace pelvar::report
