// What a clerk waits for, measured on the built library's real window.
#include <QProcess>

#include "figures.h"
#include "platform/system/library.h"
#include "support/test_module.h"

namespace pelvar::test {
namespace {

constexpr char kAllRows[] = "SELECT * FROM NM_ZELVO PR WHERE PR.COD_EMPR = 1";
constexpr double kFrame = 16;

QString database() {
    return qEnvironmentVariable("PELVAR_DATABASE");
}

// From the click on the query button, its dialog included.
double queryAllRows(const LoadedModule& module, User& user) {
    const double time = typicalMilliseconds(5, [&] {
        module.query(user);
        module.grid()->repaint();
    });
    EXPECT_EQ(module.rowCount(), kLargeDemo.rows);
    return time;
}

double pageDown() {
    std::vector<double> times;
    for (int page = 0; page < 400; ++page)
        times.push_back(millisecondsOf([] { press(Qt::Key_PageDown); }));  // which also paints
    return percentile(times, 95);
}

// The notes and attachments of a row are looked for only when their buttons can be seen.
double nextRowOnTheForm(const LoadedModule& module) {
    click(module.screen, "SpeedButton1");
    std::vector<double> times;
    while (times.size() < 400)
        times.push_back(millisecondsOf([&] {
            click(module.screen, "VxNvgdrFrmNext");
            QApplication::processEvents();
        }));
    return percentile(times, 95);
}

TEST(Speed, QueryInProcess) {
    const TestServer server({Engine::SQLite, Transport::InProcess}, kLargeDemo);
    resetPeakMemory();
    User user;
    const LoadedModule module(server);
    printRatio("Query all rows, SQLite in process", queryAllRows(module, user), "the sqlite3 shell",
               typicalMilliseconds(5,
                                   [] {
                                       runProgram("sqlite3", {database(), kAllRows});
                                   }),
               1);
    printFigure("Page down, 95th percentile, SQLite", pageDown(), "ms", kFrame);
    printFigure("Next row on the form, both probes, SQLite", nextRowOnTheForm(module), "ms");
    printFigure("Peak memory with those rows open", peakMemory(), "MiB", 250);
}

TEST(Speed, QueryOverHttp) {
    const TestServer server({Engine::PostgreSQL, Transport::Http}, kLargeDemo);
    resetPeakMemory();
    User user;
    const LoadedModule module(server);
    printRatio("Query all rows, PostgreSQL over HTTP", queryAllRows(module, user), "psql",
               typicalMilliseconds(5,
                                   [] {
                                       runProgram("psql", {"-XAc", kAllRows, database()});
                                   }),
               2);
    printFigure("Page down, 95th percentile, over HTTP", pageDown(), "ms", kFrame);
    printFigure("Next row on the form, both probes, over HTTP", nextRowOnTheForm(module), "ms");
    printFigure("Peak memory with those rows open, over HTTP", peakMemory(), "MiB", 250);
}

// In a new process each time, reading the library included. The tests' password hash costs nothing.
TEST(Speed, Load) {
    const TestServer server({}, kLargeDemo);
    const QString probe = moduleDirectory() + "/start-probe";
    std::vector<double> loads, bareStarts;
    while (loads.size() < 21) {
        QProcess host;
        host.start(probe, {moduleDirectory() + "/CNmZelvo.qvtm", TestServer::kPassword});
        ASSERT_TRUE(host.waitForFinished() && host.exitStatus() == QProcess::NormalExit);
        loads.push_back(host.readAll().trimmed().toDouble());
        bareStarts.push_back(millisecondsOf([&] { runProgram(probe, {}); }));
    }
    printRatio("Load call to usable screen", percentile(loads, 50), "a bare window's start",
               percentile(bareStarts, 50), 3);
}

// By keyboard, with every row of the table open.
double enterOneVacation(const demo::Options& size) {
    const TestServer server({}, size);
    User user;
    const LoadedModule module(server);
    module.query(user);
    click(module.screen, "SpeedButton1");

    std::vector<double> times;
    while (times.size() < 41) {
        times.push_back(millisecondsOf([] {
            press(Qt::Key_N, Qt::ControlModifier);
            type("52100001\n\n01/09/2025\n\n3000000\n\n\n29/08/2025");
            press(Qt::Key_S, Qt::ControlModifier);
        }));
        EXPECT_EQ(server.scalar(
                      "SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 1 AND COD_EMPL = 52100001"),
                  "1");
        click(module.screen, "VxNvgdrFrmDelete");
    }
    return percentile(times, 50);
}

TEST(Speed, Save) {
    printRatio("Enter and save one vacation", enterOneVacation(kLargeDemo), "with 2,000 rows",
               enterOneVacation({.employees = 200, .rows = 2'000}), 1.2);
}

TEST(Speed, LookupSearch) {
    const TestServer server({}, kLargeDemo);
    User user;
    const LoadedModule module(server);
    std::vector<double> times;
    user.onDialog("Captura", [&](QWidget* dialog) {
        EXPECT_GT(child<QTableView>(dialog, "DBGrid1")->model()->rowCount(), 18'000);
        for (const QString& code : server.rows(
                 "SELECT COD_EMPL FROM BI_EMPLE WHERE COD_EMPR = 1 ORDER BY 1 DESC LIMIT 20")) {
            fill(dialog, "edtBusqueda", {});
            for (const QChar figure : code)
                times.push_back(millisecondsOf([&] {
                    type(figure);
                    QApplication::processEvents();
                }));
        }
    });
    click(module.screen, "VxPFldReemplazo");
    printFigure("Lookup search key, 95th percentile", percentile(times, 95), "ms", kFrame);
}

}  // namespace
}  // namespace pelvar::test
