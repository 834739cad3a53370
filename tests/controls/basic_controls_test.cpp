/*
 * Drives the data-bound controls and the progress window through clicks and keys, then checks them
 * by button states, label texts and pixels. The BasicControls tests share a data set of three
 * dated rows, and show puts the control under test on a form, which must happen before it is
 * clicked or painted. Filling the rows leaves the cursor on the third, the starting point that the
 * expected marks, dates and colours count on. The grid's scrolling test builds a longer data set
 * of its own, and the progress window needs none.
 */
#include <QCalendarWidget>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>

#include "controls/data_grid.h"
#include "controls/date_button.h"
#include "controls/navigator.h"
#include "controls/wait_windows.h"
#include "platform/widgets/layouts.h"
#include "support/test_widgets.h"

namespace pelvar::test {
namespace {

struct BasicControls : ::testing::Test {
    // The order of these members matters: they are destroyed from last to first, so the form and
    // the controls in it go before the source and the rows they read.
    DataSet rows{"Filas"};
    DataSource source{"dts", &rows};
    QWidget form;
    User user;

    void SetUp() override {
        rows.addField({"fecha", Type::DateTime});
        rows.addField({"dias", Type::Int16});
        rows.open();
        for (int day = 1; day <= 3; ++day) {
            rows.append();
            rows["fecha"].set(DateTime(2025, 3, day));
            rows.post();
        }
    }

    // The form's layout makes the form the parent of the widget, which is then deleted with it.
    // Call it once per test, since a QWidget does not accept a second layout. The template returns
    // the pointer with its own type.
    template <class Widget>
    Widget* show(Widget* widget) {
        form.setLayout(column({widget}));
        activate(&form);
        return widget;
    }
};

TEST_F(BasicControls, TheNavigatorOffersOnlyWhatIsPossible) {
    const auto* navigator = show(new TVxNavegador("Nav", &source));
    // Gives one mark per button in the order of the enum, x for enabled and - for disabled, so a
    // whole state is compared as one string of nine.
    const auto enabled = [&] {
        QString marks;
        for (int i = TVxNavegador::First; i <= TVxNavegador::Cancel; ++i)
            marks += navigator->button(TVxNavegador::Button(i))->isEnabled() ? 'x' : '-';
        return marks;
    };
    // The cursor is on the last row, so the first two buttons can go back and the next two cannot
    // go forward. The last two are off because no edit is under way.
    EXPECT_EQ(enabled(), "xx--xxx--");
    click(&form, "NavFirst");
    click(&form, "NavEdit");
    // On the first row the moves are the other way round, and the edit under way turns on the last
    // two buttons while turning off the seventh.
    EXPECT_EQ(enabled(), "--xxxx-xx");
    for (int i = 0; i < 3; ++i)
        click(&form, "NavDelete");
    // One question for each of the three rows, the first of them deleted while it was being
    // edited. With no rows left only the fifth button stays on.
    EXPECT_EQ(user.takeTexts().size(), 3);
    EXPECT_EQ(enabled(), "----x----");
}

TEST_F(BasicControls, TheDateButtonOpensAtTheFieldAndWritesTheChosenDay) {
    auto* button = show(new TQvFecha("Fecha", &source, "fecha"));
    // The answer is set up before the click that opens the dialog. Escape has to leave the row
    // untouched, without even starting an edit.
    user.onDialog("PelvarDate", [](QWidget*) { press(Qt::Key_Escape); });
    click(button);
    EXPECT_EQ(button->Fecha, "Unknown");
    EXPECT_FALSE(rows.isEditing());

    user.onDialog("PelvarDate", [](QWidget*) {
        press(Qt::Key_Down);
        press(Qt::Key_Return);
    });
    click(button);
    // The calendar opened at the field's own day, 3 March, and one press of Down goes a week
    // further: 3 + 7 = 10.
    EXPECT_EQ(rows["fecha"].value(), DateTime(2025, 3, 10));
}

TEST_F(BasicControls, TheGridAlternatesItsColoursExceptInAFixedColumn) {
    auto* grid = show(new TPelvarDBgrid("Grilla", &source));
    grid->changeColumn(1, [](GridColumn& column) { column.color = kFixedColumnColor; });
    grid->EstablecerColores(false, 'F', Qt::red);
    const QImage image = grid->viewport()->grab().toImage();
    // Samples a point 3 pixels in from the right edge and halfway down the cell, clear of the
    // lines between the cells.
    const auto colorAt = [&](int row, int column) {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        return image.pixelColor(cell.right() - 3, cell.center().y()).name();
    };
    // Rows 0 and 1 show the two alternating colours. Row 2 is red because it holds the cursor, yet
    // its cell in column 1 keeps the fixed colour, which wins over both.
    EXPECT_EQ(QStringList({colorAt(0, 0), colorAt(1, 0), colorAt(2, 0), colorAt(2, 1)}),
              QStringList({"#ffffff", "#ffffe1", "#ff0000", "#e9e9e9"}));
}

// Its cells draw the lines between them, where a plain table view draws its own.
TEST_F(BasicControls, TheGridsLinesAreThoseOfAPlainTable) {
    auto* grid = show(new TPelvarDBgrid("Grilla", &source));
    QStandardItemModel cells(3, 2);
    QTableView plain;
    // The plain table gets the same number of cells, size, row height and column widths, so each
    // line should fall on the same pixel in both pictures.
    plain.setModel(&cells);
    plain.resize(grid->size());
    plain.verticalHeader()->setDefaultSectionSize(grid->rowHeight(0));
    for (int column = 0; column < 2; ++column)
        plain.setColumnWidth(column, grid->columnWidth(column));
    const QImage ours = grid->viewport()->grab().toImage();
    const QImage theirs = plain.viewport()->grab().toImage();

    QStringList different;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column) {
            const QRect cell = grid->visualRect(grid->model()->index(row, column));
            // Comparing pixels means something only while both cells cover the same place, so a
            // difference in layout stops the test here.
            ASSERT_EQ(cell, plain.visualRect(cells.index(row, column)));
            QList<QPoint> line;
            // A cell's rectangle leaves out its grid line, which is one pixel beyond the right and
            // bottom edges. This loop runs one pixel further down to take in the corner, and the
            // next one covers the line below.
            for (int y = cell.top(); y <= cell.bottom() + 1; ++y)
                line.append({cell.right() + 1, y});
            for (int x = cell.left(); x <= cell.right(); ++x)
                line.append({x, cell.bottom() + 1});
            for (const QPoint point : line)
                if (ours.pixel(point) != theirs.pixel(point))
                    different.append(QString("%1,%2").arg(point.x()).arg(point.y()));
        }
    EXPECT_EQ(different.join(' '), "");
}

// As the window shows it after each move of the cursor, which repaints only what has changed: the
// cursor's row alone is in the cursor's colour, whether the grid scrolled or not, also in the
// column that does not have the focus.
TEST(Grid, ShowsTheCursorOnItsRowAloneAfterEachMove) {
    DataSet rows("Filas");
    rows.addField({"dias", Type::Int16});
    rows.addField({"nombre", Type::Text});
    rows.open();
    for (int day = 1; day <= 40; ++day) {
        rows.append();
        rows["dias"].set(day);
        rows.post();
    }
    DataSource source("dts", &rows);
    QWidget form;
    auto* grid = new TPelvarDBgrid("Grilla", &source);
    grid->EstablecerColores(false, 'F', Qt::red);
    form.setLayout(column({grid}));
    // Too low for 40 rows, so the longer moves below force the grid to scroll.
    form.resize(300, 200);
    activate(&form);
    rows.first();

    // From row 0 the cursor goes to 1, 2, 14, 12, 3, 33 and 32. All lie within 0 to 39, so no move
    // is cut short at an end.
    for (const int move : {1, 1, 12, -2, -9, 30, -1}) {
        rows.moveBy(move);
        QApplication::processEvents();
        // Copies what is on the screen. Grabbing the widget itself would paint it afresh and hide
        // a row that had kept the old colour. The events are processed first so that the pending
        // repaint is done.
        const QImage shown = form.screen()->grabWindow(form.winId()).toImage();
        QStringList marked;
        for (int row = 0; row < 40; ++row) {
            const QRect cell = grid->visualRect(grid->model()->index(row, 1));
            const QPoint left(cell.left() + 2, cell.center().y());  // before any text
            const QPoint inside = grid->viewport()->mapTo(&form, left);
            // Rows scrolled out of sight have a point outside the viewport and are skipped; their
            // place on the form would show something else.
            if (grid->viewport()->rect().contains(left) && shown.pixelColor(inside) == Qt::red)
                marked.append(QString::number(row));
        }
        EXPECT_EQ(marked.join(' '), QString::number(rows.rowIndex())) << "after " << move;
    }
}

TEST(ProgressWindow, TurnsFromGreenToRedAndFreezesItsMessageWhenStopped) {
    TFrmInfoP50 window(nullptr);
    window.Inicializar(4, true);
    const auto barColor = [&] { return child(&window, "GBarraDeAvance")->palette().highlight(); };
    // One colour after each quarter of the 4 items: red first rises to 255 while green stays full,
    // then green falls to 0.
    for (const QColor expected : {QColor(127, 255, 0), {255, 255, 0}, {255, 127, 0}, {255, 0, 0}}) {
        window.EmpleadoActual(79123456, "ANA");
        window.ItemActualTerminado();
        EXPECT_EQ(barColor().color(), expected);
    }
    window.UltimoError("falla");
    // The error is put after the number and name given last to EmpleadoActual, so that call must
    // come before UltimoError.
    EXPECT_EQ(child<QLabel>(&window, "LUltimoError")->text(), "79123456   ANA: falla");
    EXPECT_EQ(child<QLabel>(&window, "LItemActual")->text(), "4 de 4");

    click(&window, "BDetenerProceso");
    // Finishing after a stop must not replace the message of the stop; the bar alone changes, to
    // blue.
    window.Finalizar();
    EXPECT_FALSE(window.ContinuarProceso());
    EXPECT_EQ(child<QLabel>(&window, "LMensajeDelProceso")->text(), "DETENIENDO EL PROCESO...");
    EXPECT_EQ(barColor().color(), QColor(Qt::blue));
}

// The label of the item in hand takes the room beside the count, which its first text finds empty.
TEST(ProgressWindow, ShowsTheWholeTextOfTheItemInHand) {
    TFrmInfoP50 window(nullptr);
    window.Inicializar(120, true);
    window.NombreItemActual("Generando Registros...");
    // Lets the layout make room for the new text before the label is measured.
    QApplication::processEvents();
    const auto* item = child<QLabel>(&window, "LNombreItemActual");
    EXPECT_GE(item->width(), item->fontMetrics().horizontalAdvance(item->text()));
    EXPECT_FALSE(item->geometry().intersects(child(&window, "LItemActual")->geometry()));
}

}  // namespace
}  // namespace pelvar::test
