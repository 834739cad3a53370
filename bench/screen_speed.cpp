// What a clerk waits for, measured on the built library's real window.
#include <QProcess>

#include "figures.h"
#include "platform/system/library.h"
#include "server/accounts.h"
#include "support/test_module.h"

namespace pelvar::test {
namespace {

constexpr char kAllRows[] = "SELECT * FROM NM_ZELVO PR WHERE PR.COD_EMPR = 1";
constexpr double kFrame = 16;

QString database() {
    return qEnvironmentVariable("PELVAR_DATABASE");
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

// The bare grid's time from the statement to the painted grid, and its whole process's peak
// memory, as it reads the rows from the same database.
struct BareGrid {
    double milliseconds = 0;
    double peakMemory = 0;
};

BareGrid bareGridOnce() {
    QProcess probe;
    probe.start(moduleDirectory() + "/bare-grid", {database(), kAllRows});
    if (!probe.waitForFinished(120'000) || probe.exitCode() != 0)
        throw Error("bare-grid failed: " + probe.readAllStandardError());
    const QStringList figures = QString(probe.readAllStandardOutput()).split(' ');
    return {figures.value(0).toDouble(), figures.value(1).toDouble()};
}

struct QueryTimes {
    std::vector<double> ours, bare;
    double barePeakMemory = 0;
};

// From the click on the query button, its dialog included, beside the bare grid: the two are
// run in turn, so that both see the machine in the same seconds. Each side's figure of a pair is
// the middle of three queries, as the bare grid takes its own.
QueryTimes queryAllRows(const LoadedModule& module, User& user) {
    QueryTimes times;
    std::vector<double> bareMemories;
    while (times.ours.size() < 9) {
        const BareGrid bare = bareGridOnce();
        times.bare.push_back(bare.milliseconds);
        bareMemories.push_back(bare.peakMemory);
        times.ours.push_back(typicalMilliseconds(3, [&] {
            module.query(user);
            module.grid()->repaint();
        }));
    }
    EXPECT_EQ(module.rowCount(), kLargeDemo.rows);
    times.barePeakMemory = percentile(bareMemories, 50);
    return times;
}

// The whole process's peak, this bench's own share included.
void printMemory(const char* work, const QueryTimes& query) {
    printRatio(work, peakMemory(), "the bare grid", query.barePeakMemory, 1, "MiB");
}

TEST(Speed, QueryInProcess) {
    const TestServer server({Engine::SQLite, Transport::InProcess}, kLargeDemo);
    resetPeakMemory();
    User user;
    const LoadedModule module(server);
    const QueryTimes query = queryAllRows(module, user);
    printPairedRatio("Query to painted grid, SQLite in process", query.ours, "the bare grid",
                     query.bare, 1);
    printMemory("Peak memory with those rows open", query);
    printFigure("Page down, 95th percentile, SQLite", pageDown(), "ms", kFrame);
    printFigure("Next row on the form, both probes, SQLite", nextRowOnTheForm(module), "ms");
}

TEST(Speed, QueryOverHttp) {
    const TestServer server({Engine::PostgreSQL, Transport::Http}, kLargeDemo);
    resetPeakMemory();
    User user;
    const LoadedModule module(server);
    const QueryTimes query = queryAllRows(module, user);
    printPairedRatio("Query to painted grid, PostgreSQL over HTTP", query.ours,
                     "the bare grid on libpq", query.bare, 1.2);
    printMemory("Peak memory with those rows open, over HTTP", query);
    printFigure("Page down, 95th percentile, over HTTP", pageDown(), "ms", kFrame);
    printFigure("Next row on the form, both probes, over HTTP", nextRowOnTheForm(module), "ms");
}

// Each in a new process, from its start to its first painted window, the reading of libraries
// included. The administrator's password has the hash that the server's commands store, which the
// bare window checks too, on a thread, while it makes itself.
TEST(Speed, Load) {
    const TestServer server({}, kLargeDemo);
    const QString hash = server::hashPassword(TestServer::kPassword);
    server.execute(
        QString("UPDATE GN_ACCES SET CLA_HASH = '%1' WHERE COD_USUA = 'ADMIN'").arg(hash));
    const QString probe = moduleDirectory() + "/start-probe";
    std::vector<double> loads, bareStarts;
    while (loads.size() < 21) {
        loads.push_back(millisecondsOf([&] {
            runProgram(probe, {moduleDirectory() + "/CNmZelvo.qvtm", TestServer::kPassword});
        }));
        bareStarts.push_back(millisecondsOf([&] {
            runProgram(probe, {"--check", hash, TestServer::kPassword});
        }));
    }
    printPairedRatio("Start to usable screen, whole process", loads,
                     "a bare window's that checks the hash", bareStarts, 1.5);
}

// By keyboard, with every row of the table open, that many times.
void enterVacations(const demo::Options& size, int count, std::vector<double>& times) {
    const TestServer server({}, size);
    User user;
    const LoadedModule module(server);
    module.query(user);
    click(module.screen, "SpeedButton1");

    for (int entered = 0; entered < count; ++entered) {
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
}

// The two tables in turn, so that both see the machine and its disk in the same minutes.
TEST(Speed, Save) {
    std::vector<double> large, small;
    for (int turn = 0; turn < 6; ++turn) {
        enterVacations(kLargeDemo, 7, large);
        enterVacations({.employees = 200, .rows = 2'000}, 7, small);
    }
    printRatio("Enter and save one vacation", percentile(large, 50), "with 2,000 rows",
               percentile(small, 50), 1.2);
}

TEST(Speed, LookupSearch) {
    const TestServer server({}, {.employees = 100'000, .rows = 100'000});
    User user;
    const LoadedModule module(server);
    std::vector<double> times;
    user.onDialog("Captura", [&](QWidget* dialog) {
        EXPECT_GT(child<QTableView>(dialog, "DBGrid1")->model()->rowCount(), 90'000);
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
    printFigure("Lookup key, 100,000 employees, 95th percentile", percentile(times, 95), "ms", 5);
}

}  // namespace
}  // namespace pelvar::test
