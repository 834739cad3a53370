// Many clients at once, and large results: the server keeps its connections, memory and saves
// within bounds.
#include <QFile>
#include <thread>

#include "platform/net/http.h"
#include "platform/remote/wire.h"
#include "server/server_fixture.h"

namespace pelvar::test {
namespace {

inline constexpr Backend kBothOverHttp[] = {{Engine::SQLite, Transport::Http},
                                            {Engine::PostgreSQL, Transport::Http}};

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

    std::unique_ptr<TestServer> server;
};

class Pool : public Load {
protected:
    Pool() : Load({{"PELVAR_DATABASECONNECTIONS", "4"}}) {}

    int serverConnections() const {
        return server
            ->scalar(
                "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()"
                " AND pid <> pg_backend_pid()")
            .toInt();
    }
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

}  // namespace
}  // namespace pelvar::test
