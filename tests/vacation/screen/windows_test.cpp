// Every window fits: the calendar beside its field, boxes as wide as their titles, the form at a
// width that can be read on a large screen.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTextCharFormat>

#include "support/test_module.h"

namespace pelvar::test {
namespace {

// Loads the module's screen from a test server, once per database engine, drives it by clicks and
// typed text, and measures the widgets that result. A dialog is checked inside a handler given to
// user.onDialog before the click that opens it, and the handler ends by pressing a button of that
// dialog. The fixture's destructor then expects that user holds no texts the test has not taken.
struct Windows : ::testing::TestWithParam<Backend> {
    TestServer server{GetParam()};
    User user;

    ~Windows() override { EXPECT_EQ(user.takeTexts(), QStringList()); }
};

INSTANTIATE_TEST_SUITE_P(, Windows, ::testing::ValuesIn(kBothEngines), backendName);

// Ingrid's group takes its vacations Monday to Friday, and the calendar says which days are off.
TEST_P(Windows, TheCalendarOpensBelowItsButtonAndMarksTheDaysOffOfTheRowsCalendar) {
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    const QWidget* button = child(module.screen, "QvFecha_fec_dis1");
    user.onDialog("PelvarDate", [&](QWidget* dialog) {
        const QRect free = dialog->screen()->availableGeometry();
        EXPECT_TRUE(free.contains(dialog->frameGeometry()))
            << dialog->frameGeometry().x() << " " << dialog->frameGeometry().y() << " "
            << dialog->frameGeometry().width() << " " << dialog->frameGeometry().height();
        // Global y of the button's lower edge. The dialog either starts exactly there or, frame
        // included, ends above it.
        const int below = button->mapToGlobal(QPoint(0, button->height())).y();
        EXPECT_TRUE(dialog->y() == below || dialog->frameGeometry().bottom() < below);

        const auto* calendar = child<QCalendarWidget>(dialog, "MnthClndrPelvar");
        const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
        // The days off come from the calendar that the employee's group names in CAL_VACA, limited
        // to the month on show: for February 2024 the range runs from 2024-02-01 to 2024-02-29.
        const QStringList off = server.rows(
            QString("SELECT C.FEC_CALE FROM GN_CALEN C, NM_GPROT G, NM_ZELVO V WHERE "
                    "V.COD_EMPL = 52100004 AND G.COD_EMPR = V.COD_EMPR AND G.COD_GPRO = "
                    "V.COD_GPRO AND C.COD_EMPR = G.COD_EMPR AND C.COD_TIPC = G.CAL_VACA AND "
                    "C.IND_LABO = 'N' AND C.FEC_CALE BETWEEN '%1' AND '%2'")
                .arg(first.toString("yyyy-MM-dd 00:00:00"),
                     first.addMonths(1).addDays(-1).toString("yyyy-MM-dd 00:00:00")));
        // Even a 28-day month has four Saturdays and four Sundays. Without this floor, an empty
        // result would match a calendar with no marks.
        ASSERT_GE(off.size(), 8);  // at least the weekends
        QStringList marked;
        for (QDate day = first; day.month() == first.month(); day = day.addDays(1))
            if (calendar->dateTextFormat(day).background().style() != Qt::NoBrush)
                marked << day.toString("yyyy-MM-dd 00:00:00");
        EXPECT_EQ(marked, off);
        child<QAbstractButton>(dialog, "SpeedButton1")->click();
    });
    click(module.screen, "QvFecha_fec_dis1");
}

TEST_P(Windows, TheReconcileDialogShowsAmountsAsTheScreenDoesAndEveryRowInView) {
    server.execute("UPDATE NM_ZELVO SET ULT_SUEL = 1234567.5 WHERE COD_EMPL = 52100004");
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    // Changes the stored row after the screen has loaded it, so the post below meets a conflict.
    server.execute(
        "UPDATE NM_ZELVO SET ULT_SUEL = 2000000, OBS_ERVA = 'OTRO' WHERE COD_EMPL = "
        "52100004");
    fill(module.screen, "DBEult_suel", "3000000\t");
    user.onDialog("ReconcileErrorForm", [](QWidget* dialog) {
        const auto* table = child<QTableWidget>(dialog, "UpdateData");
        QStringList salary;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QRect cell = table->visualRect(table->model()->index(row, 0));
            // visualRect is in viewport coordinates, so a row that needs scrolling down has a
            // bottom beyond the viewport's height.
            EXPECT_LE(cell.bottom(), table->viewport()->height()) << row;
            if (table->item(row, 0)->text() == "Ultimo Sueldo")
                for (int column = 1; column < 4; ++column)
                    salary << table->item(row, column)->text();
        }
        // In column order: the value loaded, the value typed, the value now stored. A missing
        // salary row leaves the list empty and fails here too.
        EXPECT_EQ(salary, QStringList({"$ 1.234.567,50", "$ 3.000.000,00", "$ 2.000.000,00"}));
        click(dialog, "CancelBtn");
    });
    click(module.screen, "VxNvgdrFrmPost");
    click(module.screen, "VxNvgdrFrmCancel");
}

TEST_P(Windows, MaximisedOnALargeScreenTheEditsKeepAReadableWidth) {
    const LoadedModule module(server);
    module.screen->resize(1920, 1050);
    QApplication::processEvents();
    // The limit is sixty digits in the screen's own font, so it scales with it: 8-pixel digits
    // allow 480 pixels.
    const int widest = module.screen->fontMetrics().horizontalAdvance('0') * 60;
    for (const auto* edit : child(module.screen, "PnlRegistro")->findChildren<QLineEdit*>())
        if (edit->isVisible()) {
            EXPECT_LE(edit->width(), widest) << edit->objectName().toStdString();
        }
}

}  // namespace
}  // namespace pelvar::test
