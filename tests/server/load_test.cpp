// Many clients at once, and large results: the server keeps its connections, memory and saves
// within bounds.
#include <unistd.h>

#include <QFile>
#include <thread>

#include "platform/net/http.h"
#include "platform/remote/wire.h"
#include "server/raw_connection.h"
#include "server/server_fixture.h"

namespace pelvar::test {
namespace {

inline constexpr Backend kBothOverHttp[] = {{Engine::SQLite, Transport::Http},
                                            {Engine::PostgreSQL, Transport::Http}};

// The resident memory that each MiB the server allocates takes: under AddressSanitizer, an eighth
// more of shadow beside it, and red zones around each block.
#ifdef __SANITIZE_ADDRESS__
constexpr double kResidentPerMiB = 1.5;
#else
constexpr double kResidentPerMiB = 1;
#endif

// Of the server's process, in MiB.
double residentMemory(int processId) {
    QFile status(QString("/proc/%1/status").arg(processId));
    status.open(QIODevice::ReadOnly);
    for (const QString& line : QString::fromLatin1(status.readAll()).split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.section(':', 1).simplified().section(' ', 0, 0).toDouble() / 1024;
    return 0;
}

void inParallel(int count, const std::function<void(int)>& work) {
    std::vector<std::jthread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&work, i] { work(i); });
}

Query statement(const QString& text) {
    Query query{kGenericProvider};
    query.commandText = text;
    return query;
}

class Load : public ::testing::TestWithParam<Backend> {
protected:
    explicit Load(std::initializer_list<std::pair<const char*, const char*>> settings = {}) {
        for (const auto& [name, value] : settings)
            qputenv(name, value);
        server = std::make_unique<TestServer>(GetParam());
    }

    // On PostgreSQL: the server's connections to the database that meet the condition.
    int serverConnections(const QString& condition = "TRUE") const {
        return server
            ->scalar(
                "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()"
                " AND pid <> pg_backend_pid() AND " +
                condition)
            .toInt();
    }

    std::unique_ptr<TestServer> server;
};

class Pool : public Load {
protected:
    Pool() : Load({{"PELVAR_DATABASECONNECTIONS", "4"}}) {}
};

TEST_P(Pool, ClientsThatNeverLogOutHoldNoConnection) {
    for (int i = 0; i < 100; ++i) {  // each as a client that crashed after its log-in
        HttpClient http;
        http.post(
            {"http://" + server->address() + wire::kCallPath,
             {QString("Content-Type: ") + wire::kContentType},
             QByteArray::fromStdString(wire::encode(wire::MethodCall{
                 wire::kLoginMethod, {"", "NOMINA", TestServer::kPassword, "D", 1, "", "", ""}}))});
        ASSERT_NE(http.header(wire::kSessionHeader), "");
    }
    EXPECT_LE(serverConnections(), 4);

    // Sixteen at once share the four, and each gets its answer.
    std::atomic<int> served = 0;
    inParallel(16, [&](int) {
        const auto client = server->logIn();
        for (int i = 0; i < 5; ++i)
            served += client->fetch({"DtsPGnUsuar"}).rowCount() == 3;
    });
    EXPECT_EQ(served, 80);
    EXPECT_LE(serverConnections(), 4);
    EXPECT_GT(serverConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(, Pool, ::testing::Values(Backend{Engine::PostgreSQL, Transport::Http}),
                         backendName);

// Under AddressSanitizer, the server would otherwise keep what it frees for a while, to catch
// late uses.
const char* sanitizerWithoutQuarantine() {
    static const QByteArray options = qgetenv("ASAN_OPTIONS") + " quarantine_size_mb=0";
    return options.constData();
}

class Memory : public Load {
protected:
    Memory()
        : Load({{"PELVAR_RESULTLIMIT", "32"}, {"ASAN_OPTIONS", sanitizerWithoutQuarantine()}}) {}
};

// Every day of every calendar, once for each pair of the two companies: some 80,000 rows of 8
// columns.
constexpr char kLargeResult[] =
    "SELECT a.*, b.NOM_EMPR, c.NOM_EMPR FROM GN_CALEN a, GN_EMPRE b, GN_EMPRE c";

// On PostgreSQL the refusal comes after the first rows have gone to the client, which still gets
// the error and no rows.
TEST_P(Memory, AResultPastTheLimitIsRefusedAndManyLargeOnesLeaveTheServerNoLarger) {
    const auto client = server->logIn();
    const double before = residentMemory(server->processId());
    EXPECT_EQ(errorOf([&] { client->fetch(statement("SELECT * FROM GN_CALEN a, GN_CALEN b")); }),
              "El resultado de la consulta supera el máximo de 32 MB. Añada condiciones que lo "
              "reduzcan.");
    EXPECT_LT(residentMemory(server->processId()) - before, 200);

    const int rowCount = server->scalar("SELECT COUNT(*) FROM GN_CALEN").toInt() * 2 * 2;
    std::vector<double> resident;
    for (int i = 0; i < 16; ++i) {
        const auto reader = server->logIn();
        EXPECT_EQ(reader->fetch(statement(kLargeResult)).rowCount(), rowCount);
        resident.push_back(residentMemory(server->processId()));
    }
    EXPECT_LE(resident.back(), 1.5 * resident.front()) << "after one: " << resident.front();
}

// On PostgreSQL they go in parts as the database reads them; the parts make up the whole, in order.
TEST_P(Memory, ALargeResultArrivesAsTheDatabaseHasIt) {
    const QString ordered =
        "SELECT a.COD_EMPR, a.COD_TIPC, a.FEC_CALE, a.INI_TIPC, b.NOM_EMPR FROM GN_CALEN a, "
        "GN_EMPRE b ORDER BY 1, 2, 3, 5";
    const RowSet rows = server->logIn()->fetch(statement(ordered));
    QStringList lines;
    for (int row = 0; row < rows.rowCount(); ++row) {
        QStringList cells;
        for (const Value& value : rows.row(row))
            cells << (value.kind() == Value::Kind::DateTime ? value.toDateTime().toIso()
                                                            : value.toString());
        lines << cells.join('|');
    }
    const QStringList stored = server->rows(ordered);
    ASSERT_GT(lines.size(), 40'000);
    EXPECT_TRUE(lines == stored);
}

INSTANTIATE_TEST_SUITE_P(, Memory, ::testing::ValuesIn(kBothOverHttp), backendName);

using Saves = Load;

TEST_P(Saves, SixtyFourWritersAtOnceAreAllStored) {
    constexpr int kWriters = 64, kSaves = 10;
    std::vector<std::unique_ptr<AppServer>> clients;
    for (int i = 0; i < kWriters; ++i)
        clients.push_back(server->logIn());
    std::vector<QStringList> refusals(kWriters);
    inParallel(kWriters, [&](int i) {
        for (int save = 0; save < kSaves; ++save) {
            QString refusal;
            refusal += errorOf([&] {
                refusal = refusalOf(*clients[i], {insertion("DtsPGnRadju", {{"COD_EMPR", 1}})});
            });
            if (!refusal.isEmpty())
                refusals[i] << refusal;
        }
    });
    EXPECT_THAT(refusals, ::testing::Each(QStringList()));
    EXPECT_EQ(server->scalar("SELECT COUNT(*) FROM GN_RADJU"), QString::number(kWriters * kSaves));
}

TEST_P(Saves, AReadNeverHoldsOneUp) {
    const auto client = server->logIn();
    // A reader in the middle of its work, straight on the database.
    server->execute("BEGIN; SELECT COUNT(*) FROM NM_ZELVO");
    EXPECT_EQ(refusalOf(*client, {changeOfDays()}), "");
    server->execute("ROLLBACK");

    // A client's query cannot lock what saves need.
    EXPECT_NE(errorOf([&] { client->fetch(statement("SELECT * FROM NM_ZELVO FOR UPDATE")); }), "");
    EXPECT_EQ(refusalOf(*client, {changeOfDays(11, 12)}), "");
}

INSTANTIATE_TEST_SUITE_P(, Saves, ::testing::ValuesIn(kBothOverHttp), backendName);

// Of the server's process, in seconds.
double processorTime(int processId) {
    QFile stat(QString("/proc/%1/stat").arg(processId));
    stat.open(QIODevice::ReadOnly);
    const QStringList fields = QString::fromLatin1(stat.readAll()).section(')', 1).split(' ');
    return (fields.value(12).toDouble() + fields.value(13).toDouble()) / sysconf(_SC_CLK_TCK);
}

class Share : public Load {
protected:
    Share() : Load({{"PELVAR_DATABASECONNECTIONS", "8"}}) {}

    // The user's costly statements that the database is at work on.
    int costlyAtWork() const {
        return serverConnections(
            "state = 'active' AND backend_type = 'client backend' AND query LIKE '%GN_CALEN b%'");
    }

    bool onPostgres() const { return GetParam().engine == Engine::PostgreSQL; }
};

// Ten sessions of one user send three costly statements each, all at once; the statements never
// end by themselves. The share of a user of 8 connections is 2.
TEST_P(Share, OneUserFloodingInManySessionsLeavesTheOthersTheirConnections) {
    constexpr int kSessions = 10, kRequestsEach = 3;
    Query costly{kGenericProvider};
    costly.commandText = "SELECT COUNT(*) FROM GN_CALEN a, GN_CALEN b, GN_CALEN c";
    const QByteArray body = QByteArray::fromStdString(wire::encode(costly));
    std::atomic<int> answered = 0;
    std::vector<std::jthread> flood;
    for (int session = 0; session < kSessions; ++session) {
        HttpClient login;
        login.post(
            {"http://" + server->address() + wire::kCallPath,
             {QString("Content-Type: ") + wire::kContentType},
             QByteArray::fromStdString(wire::encode(wire::MethodCall{
                 wire::kLoginMethod, {"", "ADMIN", TestServer::kPassword, "D", 1, "", "", ""}}))});
        const QString token = login.header(wire::kSessionHeader);
        for (int i = 0; i < kRequestsEach; ++i)
            flood.emplace_back([&, token] {
                HttpClient http;
                errorOf([&] {  // once the server is killed
                    http.post({"http://" + server->address() + wire::kFetchPath,
                               {QString("Content-Type: ") + wire::kContentType,
                                QString(wire::kSessionHeader) + ": " + token},
                               body});
                });
                ++answered;
            });
    }
    // Once the database is at work on them.
    const int processId = server->processId();
    while (onPostgres() ? costlyAtWork() < 2 : processorTime(processId) < 2.0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    const auto other = server->logIn("NOMINA");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(other->fetch(statement("SELECT COUNT(*) FROM NM_ZELVO")).rowCount(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(answered, 0);
    if (onPostgres()) {
        EXPECT_EQ(costlyAtWork(), 2);
    }
    server->kill();  // which ends the flood
}

INSTANTIATE_TEST_SUITE_P(, Share, ::testing::ValuesIn(kBothOverHttp), backendName);

class StatementTime : public Load {
protected:
    StatementTime() : Load({{"PELVAR_CLIENTSTATEMENTSECONDS", "1"}}) {}
};

// A read, and a change in a save, that would run for hours; the session goes on as before.
TEST_P(StatementTime, AClientStatementPastItsTimeIsCancelledInSpanish) {
    const auto client = server->logIn();
    const QString refusal =
        "La instrucción superó su tiempo máximo de 1 s y fue cancelada. Añada condiciones que la "
        "reduzcan.";
    const QString endless = "SELECT COUNT(*) FROM GN_CALEN a, GN_CALEN b, GN_CALEN c";
    EXPECT_EQ(errorOf([&] { client->fetch(statement(endless)); }), refusal);
    const Command endlessChange{
        "UPDATE NM_ZELVO SET DIA_TOMT = DIA_TOMT WHERE COD_EMPR = 1 AND COD_EMPL IN (" + endless +
            ")",
        {}};
    EXPECT_EQ(errorOf([&] { client->apply({endlessChange}); }), refusal);
    EXPECT_EQ(client->fetch({"DtsPGnUsuar"}).rowCount(), 3);
    EXPECT_EQ(refusalOf(*client, {changeOfDays()}), "");
}

INSTANTIATE_TEST_SUITE_P(, StatementTime, ::testing::ValuesIn(kBothOverHttp), backendName);

class MemoryBudget : public Load {
protected:
    MemoryBudget()
        : Load({{"PELVAR_SERVERMEMORYBUDGET", "256"},
                {"ASAN_OPTIONS", sanitizerWithoutQuarantine()}}) {}
};

// Each body is one byte short, so the server holds what it has of each until its time is up.
TEST_P(MemoryBudget, BodiesThatNeverEndKeepTheServerWithinItsBudget) {
    constexpr int kSenders = 32;
    constexpr size_t kBody = 63 << 20;
    const double before = residentMemory(server->processId());
    const std::string token = sessionToken(*server).toStdString();
    const std::string header = postHeader(wire::kApplyPath, token, std::to_string(kBody));
    const std::string body(kBody - 1, 'x');
    std::vector<std::unique_ptr<RawConnection>> senders;
    for (int i = 0; i < kSenders; ++i)
        senders.push_back(std::make_unique<RawConnection>(server->address()));
    inParallel(kSenders, [&](int i) { senders[i]->send(header) && senders[i]->send(body); });
    EXPECT_LT(residentMemory(server->processId()) - before, 256 * kResidentPerMiB);

    // The others were told, however much of their bodies the server read before it closed; and
    // the server serves on.
    int refused = 0;
    for (const auto& sender : senders)
        refused += statusOf(sender->receive(std::chrono::milliseconds(200))) == "503";
    EXPECT_LT(refused, kSenders);
    EXPECT_GE(refused, kSenders - 256 / 63);
    EXPECT_EQ(server->logIn()->fetch({"DtsPGnUsuar"}).rowCount(), 3);
}

// On PostgreSQL the rows go to the client as the database reads them; the server reads no further
// ahead of a client than a few parts, and PostgreSQL waits for it.
class UnreadAnswer : public Load {
protected:
    UnreadAnswer()
        : Load({{"PELVAR_DATABASECONNECTIONS", "16"},
                {"PELVAR_SERVERCONNECTIONSPERUSER", "16"},
                {"ASAN_OPTIONS", sanitizerWithoutQuarantine()}}) {}
};

// Each answer some 26 MB, more than the sockets between them hold.
TEST_P(UnreadAnswer, StopsBeingMade) {
    constexpr int kReaders = 16;
    const double before = residentMemory(server->processId());
    const std::string body = wire::encode(
        statement("SELECT a.*, b.NOM_EMPR, c.NOM_EMPR, d.NOM_EMPR, e.NOM_EMPR FROM GN_CALEN a, "
                  "GN_EMPRE b, GN_EMPRE c, GN_EMPRE d, GN_EMPRE e"));
    std::vector<std::unique_ptr<RawConnection>> readers;
    for (int i = 0; i < kReaders; ++i) {
        readers.push_back(std::make_unique<RawConnection>(server->address()));
        readers.back()->send(postHeader(wire::kFetchPath, sessionToken(*server).toStdString(),
                                        std::to_string(body.size())) +
                             body);
    }
    // Once every reading is held up, as its client does not read.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (serverConnections("wait_event = 'ClientWrite'") < kReaders)
        if (std::chrono::steady_clock::now() > end)
            FAIL() << "the readings went on";
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_LT(residentMemory(server->processId()) - before, 64 * kResidentPerMiB);

    const std::string answer = readers.front()->receive(std::chrono::seconds(20));
    EXPECT_EQ(QString::number(wire::decode<RowSet>(unchunked(bodyOf(answer))).rowCount()),
              server->scalar("SELECT COUNT(*) * 16 FROM GN_CALEN"));
}

INSTANTIATE_TEST_SUITE_P(, MemoryBudget, ::testing::ValuesIn(kBothOverHttp), backendName);
INSTANTIATE_TEST_SUITE_P(, UnreadAnswer,
                         ::testing::Values(Backend{Engine::PostgreSQL, Transport::Http}),
                         backendName);

}  // namespace
}  // namespace pelvar::test
