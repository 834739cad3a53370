// The application server under many clients: requests a second and their 50th and 99th
// percentiles, for a fetch of 100 rows and an apply of one row, beside pgbench running the same
// query straight on PostgreSQL with as many clients, each client a user of his own. Each figure is
// for two seconds of work. At 64 clients, also another user's simple read while one user, in 64
// sessions, sends costly statements.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <thread>

#include "figures.h"

namespace pelvar::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClientCounts[] = {1, 16, 64, 256};
constexpr std::chrono::seconds kSpan{2};
// pgbench needs one PostgreSQL connection per client, and the test cluster allows 200.
constexpr int kMostPgbenchClients = 190;
constexpr char kHundredRows[] =
    "SELECT * FROM NM_ZELVO PR WHERE PR.COD_EMPR = 1 AND PR.RMT_VACA <= 100";
// Runs until the client's statement limit, which this run sets to kFloodSeconds.
constexpr char kCostly[] = "SELECT COUNT(*) FROM GN_CALEN a, GN_CALEN b, GN_CALEN c";
constexpr char kFloodSeconds[] = "2";
constexpr double kMostWaitWhileFlooded = 1000;  // ms

struct Rate {
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
    int failures = 0;
};

void printRate(const QString& work, const Rate& rate) {
    std::printf("%-46s %8.0f /s   p50 %6.2f ms   p99 %7.2f ms%s\n", work.toUtf8().constData(),
                rate.perSecond, rate.p50, rate.p99,
                rate.failures ? qPrintable(QString("   %1 FAILED").arg(rate.failures)) : "");
    std::fflush(stdout);
}

Rate rateOf(const std::vector<std::vector<double>>& latencies, int failures, double seconds) {
    std::vector<double> all;
    for (const auto& one : latencies)
        all.insert(all.end(), one.begin(), one.end());
    if (all.empty())
        return {.failures = failures};
    return {double(all.size()) / seconds, percentile(all, 50), percentile(all, 99), failures};
}

// Each client repeats its work for the span, on its own connection.
Rate measure(std::vector<std::unique_ptr<AppServer>>& clients,
             const std::function<bool(AppServer&)>& work) {
    std::vector<std::vector<double>> latencies(clients.size());
    std::atomic<int> failures = 0;
    const auto end = Clock::now() + kSpan;
    {
        std::vector<std::jthread> threads;
        for (size_t i = 0; i < clients.size(); ++i)
            threads.emplace_back([&, i] {
                while (Clock::now() < end) {
                    bool done = false;
                    latencies[i].push_back(millisecondsOf([&] {
                        try {
                            done = work(*clients[i]);
                        } catch (const std::exception&) {  // counted as a failure
                        }
                    }));
                    failures += !done;
                }
            });
    }
    return rateOf(latencies, failures, double(kSpan.count()));
}

Query statement(const char* text) {
    Query query{kGenericProvider};
    query.commandText = text;
    return query;
}

// Another user's read, while one user in so many sessions floods the server for the span.
Rate whileFlooded(const TestServer& server, int sessions) {
    std::vector<std::unique_ptr<AppServer>> flooders, other;
    for (int i = 0; i < sessions; ++i)
        flooders.push_back(server.logIn("ADMIN"));
    other.push_back(server.logIn("NOMINA"));
    const auto end = Clock::now() + kSpan;
    std::vector<std::jthread> flood;
    for (const auto& client : flooders)
        flood.emplace_back([&, &client = *client] {
            while (Clock::now() < end)
                errorOf([&] { client.fetch(statement(kCostly)); });  // cancelled, as expected
        });
    return measure(other, [](AppServer& client) {
        return client.fetch(statement("SELECT COUNT(*) FROM NM_ZELVO")).rowCount() == 1;
    });
}

double residentMebibytes(int processId, const char* field) {
    QFile status(QString("/proc/%1/status").arg(processId));
    status.open(QIODevice::ReadOnly);
    for (const QString& line : QString::fromLatin1(status.readAll()).split('\n'))
        if (line.startsWith(field))
            return line.section(':', 1).simplified().section(' ', 0, 0).toDouble() / 1024;
    return 0;
}

// pgbench's own rate, and the percentiles from its log of each transaction.
Rate pgbench(int clients) {
    const QString folder = scratchPath("pgbench");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile script(folder + "/fetch.sql");
    script.open(QIODevice::WriteOnly);
    script.write(QByteArray(kHundredRows) + ";\n");
    script.close();

    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(
        "/usr/lib/postgresql/15/bin/pgbench",
        {"-n", "-M", "extended", "-c", QString::number(clients), "-j",
         QString::number(std::min(clients, 8)), "-T", QString::number(kSpan.count()), "-l",
         "--log-prefix=" + folder + "/log", "-f", script.fileName(), server::configuredDatabase()});
    process.waitForFinished(60'000);
    std::vector<std::vector<double>> latencies(1);
    for (const QString& name : QDir(folder).entryList({"log*"}, QDir::Files)) {
        QFile log(folder + '/' + name);
        log.open(QIODevice::ReadOnly);
        while (!log.atEnd())
            latencies[0].push_back(QString(log.readLine()).section(' ', 2, 2).toDouble() / 1000);
    }
    return rateOf(latencies, process.exitCode() == 0 ? 0 : 1, double(kSpan.count()));
}

// pgbench's runs just before and just after a figure of ours, taken together, so that a change
// in the machine's load between the two weighs on both sides alike.
Rate pgbenchAround(int clients, const std::function<Rate()>& ours, Rate& figure) {
    const Rate before = pgbench(clients);
    figure = ours();
    const Rate after = pgbench(clients);
    return {(before.perSecond + after.perSecond) / 2, (before.p50 + after.p50) / 2,
            (before.p99 + after.p99) / 2, before.failures + after.failures};
}

void measureServer(Engine engine) {
    const bool besidePgbench = engine == Engine::PostgreSQL;
    const char* name = besidePgbench ? "PostgreSQL" : "SQLite";
    const TestServer server({engine, Transport::Http});
    const int id = server.processId();
    // Each client is a user of his own, as at an office's desks.
    const auto user = [](int i) { return QString("CLI%1").arg(i, 3, 10, QChar('0')); };
    for (int i = 0; i < std::ranges::max(kClientCounts); ++i)
        server.addUser(user(i));
    for (const int count : kClientCounts) {
        std::vector<std::unique_ptr<AppServer>> clients;
        for (int i = 0; i < count; ++i)
            clients.push_back(server.logIn(user(i)));
        const auto fetch = [&] {
            return measure(clients, [](AppServer& client) {
                return client.fetch(statement(kHundredRows)).rowCount() == 100;
            });
        };
        const QString work = QString("%1, fetch of 100 rows, %2 clients").arg(name).arg(count);
        if (besidePgbench && count <= kMostPgbenchClients) {
            Rate ours;
            const Rate direct = pgbenchAround(count, fetch, ours);
            printRate(work, ours);
            printRate(QString("pgbench, %1 clients, before and after").arg(count), direct);
            const double ratio = ours.perSecond / direct.perSecond;
            std::printf("%-46s %8.2f times pgbench's rate%s\n",
                        qPrintable(QString("PostgreSQL fetch, %1 clients").arg(count)), ratio,
                        count == 64 && ratio < 0.5 ? "   MISSED 0.5" : "");
        } else {
            printRate(work, fetch());
        }
        printRate(QString("%1, apply of one row, %2 clients").arg(name).arg(count),
                  measure(clients, [](AppServer& client) {
                      RowChange row{UpdateKind::Insert, "DtsPGnRadju"};
                      row.columns.push_back({"COD_EMPR", {}, 1});
                      return !client.apply({row}).refusal;
                  }));
        if (count == 64) {
            const Rate other = whileFlooded(server, count);
            printRate(QString("%1, other user's read, %2 flooding").arg(name).arg(count), other);
            if (other.p99 > kMostWaitWhileFlooded)
                std::printf("%-46s   MISSED %.0f ms\n", "", kMostWaitWhileFlooded);
        }
    }
    printFigure(qPrintable(QString("%1 server, resident memory").arg(name)),
                residentMebibytes(id, "VmRSS:"), "MiB");
    printFigure(qPrintable(QString("%1 server, peak resident memory").arg(name)),
                residentMebibytes(id, "VmHWM:"), "MiB");
}

TEST(ServerSpeed, ManyClients) {
    // Every client of this run comes from this one address.
    qputenv("PELVAR_SERVERCONNECTIONSPERADDRESS", "2048");
    qputenv("PELVAR_CLIENTSTATEMENTSECONDS", kFloodSeconds);
    measureServer(Engine::SQLite);
    measureServer(Engine::PostgreSQL);
}

}  // namespace
}  // namespace pelvar::test
