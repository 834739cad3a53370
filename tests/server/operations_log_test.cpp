// What the server tells its administrator, and how it bears a database that is not there yet or
// goes away: as the journal would show it, read from the server's standard error.
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include "server/engine/database.h"
#include "server/server_fixture.h"
#include "server/server_process.h"

namespace pelvar::test {
namespace {

using std::chrono::seconds;

// The server's way to the test's PostgreSQL goes through a folder of its own, where the cluster's
// socket can be made to vanish and come back, as when PostgreSQL stops and starts.
class SocketGate {
public:
    SocketGate() {
        const QString cluster = qEnvironmentVariable("PELVAR_TEST_POSTGRES");
        socket_ = QUrl::fromPercentEncoding(cluster.section('@', 1).toUtf8()) + "/.s.PGSQL.5432";
        // The process id keeps the folders of test programs that run side by side apart.
        folder_ = scratchPath("gate-" + QString::number(QCoreApplication::applicationPid()));
        QDir().mkpath(folder_);
        const QString database = server::configuredDatabase();
        address_ = "postgresql://" + cluster.section("://", 1).section('@', 0, 0) + '@' +
                   QUrl::toPercentEncoding(folder_) + database.mid(database.lastIndexOf('/'));
    }
    // Ends the sessions a server may still hold when a test leaves early through an ASSERT.
    ~SocketGate() { close(); }

    // PELVAR_DATABASE for a server that goes through the gate.
    const QString& address() const { return address_; }

    // Only a symbolic link comes and goes; PostgreSQL itself runs on throughout, so opening the
    // gate takes no start-up time.
    void open() const { QFile::link(socket_, folder_ + "/.s.PGSQL.5432"); }
    // The connections already made through it end too.
    void close() const {
        // Removing the link stops new connections only, since a connected socket no longer needs
        // its path. The sessions are therefore ended as well, over a connection that goes past the
        // gate and spares itself. The 10000 are milliseconds that PostgreSQL may wait for each
        // session to be gone, so that close() does not return while they are still ending.
        QFile::remove(folder_ + "/.s.PGSQL.5432");
        server::openDatabase(server::configuredDatabase())
            ->run(
                "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity"
                " WHERE datname = current_database() AND pid <> pg_backend_pid()");
    }

private:
    QString socket_;
    QString folder_;
    QString address_;
};

class PostgresOutage : public ::testing::Test {
protected:
    // Declared before the gate, which reads the configured database in its constructor and
    // connects to it again in its destructor: members are built in this order and destroyed in the
    // reverse one.
    TestServer database{{Engine::PostgreSQL, Transport::InProcess}};
    SocketGate gate;
};

TEST_F(PostgresOutage, TheServerWaitsForItsDatabaseAtStartAndServesOnceItIsUp) {
    // The gate is still closed, so the server starts with no socket to connect to.
    ServerProcess server(gate.address());
    const QString waiting = server.logLine("Esperando la base de datos.");
    EXPECT_THAT(waiting.toStdString(),
                ::testing::HasSubstr("No fue posible usar la base de datos"));

    gate.open();
    const QString address = server.address();
    ASSERT_NE(address, "");
    EXPECT_NE(server.logLine("La base de datos responde."), "");
    const auto client = connectRemoteServer(address);
    ASSERT_FALSE(logIn(*client, "ADMIN").failed());
    EXPECT_EQ(client->fetch({"DtsPGnUsuar"}).rowCount(), 3);
    EXPECT_EQ(server.stop(), 0);
}

TEST_F(PostgresOutage, AnOutageAndTheRecoveryAreToldOnceEach) {
    gate.open();
    ServerProcess server(gate.address());
    const auto client = connectRemoteServer(server.address());
    ASSERT_FALSE(logIn(*client, "ADMIN").failed());

    gate.close();
    // Three failing reads, so that a line written for each failure would show in the count at the
    // end.
    for (int i = 0; i < 3; ++i)
        EXPECT_THAT(errorOf([&] { client->fetch({"DtsPGnUsuar"}); }).toStdString(),
                    ::testing::HasSubstr("No fue posible usar la base de datos"));
    EXPECT_NE(server.logLine("Base de datos inaccesible: No fue posible usar la base de datos"),
              "");

    gate.open();
    // The same client reads again without a new log-in: its session outlives the outage, and the
    // first read after it already succeeds.
    EXPECT_EQ(client->fetch({"DtsPGnUsuar"}).rowCount(), 3);
    EXPECT_NE(server.logLine("Base de datos disponible de nuevo."), "");
    EXPECT_EQ(server.stop(), 0);
    // Counted once the server has stopped, when no further line can come.
    EXPECT_EQ(server.log().filter("inaccesible").size(), 1);
}

class OperationsLog : public ::testing::TestWithParam<Backend> {
protected:
    TestServer database{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(, OperationsLog,
                         ::testing::Values(Backend{Engine::SQLite}, Backend{Engine::PostgreSQL}),
                         backendName);

// Each line begins with its time in UTC and the address it concerns.
TEST_P(OperationsLog, TellsStartStopRefusedLogInsAndLimitsWithTimeAndAddressButNoSecret) {
    // The limits are set to their small values so that one request is enough to pass each; the six
    // connections reappear in the start line below.
    ServerProcess server(server::configuredDatabase(), {{"PELVAR_DATABASECONNECTIONS", "6"},
                                                        {"PELVAR_SERVERBODYLIMIT", "1"},
                                                        {"PELVAR_RESULTLIMIT", "1"},
                                                        {"PELVAR_CLIENTSTATEMENTSECONDS", "1"}});
    const QString address = server.address();
    const QString started = server.logLine("Servidor iniciado en");
    // Only the end is compared, as the line begins with the time. The address stands there twice:
    // first as what the line concerns, then inside the message.
    EXPECT_THAT(
        started.toStdString(),
        ::testing::EndsWith(" " + address.toStdString() + " Servidor iniciado en http://" +
                            address.toStdString() + " con 6 conexiones a la base de datos."))
        << started.toStdString();

    // Before the wrong passwords, which hold up every log-in from the address for a while.
    const auto user = connectRemoteServer(address);
    ASSERT_FALSE(logIn(*user, "NOMINA").failed());

    const auto client = connectRemoteServer(address);
    const QString wrong = "clave-equivocada";
    // The fifth failure in a row brings the line about the waiting, and the sixth attempt is the
    // one turned away, which leaves the second line checked below.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(logIn(*client, "ADMIN", wrong).failed());
    EXPECT_THAT(
        server.logLine("intentos fallidos de ingreso").toStdString(),
        ::testing::EndsWith(
            "Z 127.0.0.1 5 intentos fallidos de ingreso seguidos (usuario ADMIN): los siguientes "
            "deben esperar."));
    EXPECT_THAT(server.logLine("Ingreso rechazado").toStdString(),
                ::testing::EndsWith("Z 127.0.0.1 Ingreso rechazado tras varios intentos fallidos "
                                    "(usuario ADMIN)."));

    // Each limit, and the line that it leaves.
    Query query{kGenericProvider};
    // 1 << 21 bytes are 2 MiB, above the 1 MB that a request may have here.
    const RowChange large =
        insertion("DtsPDRepo", {{"FOR_DREP", "X"},
                                {"RMT_DREP", 1},
                                {"REP_PLAN", Value::fromBytes(QByteArray(1 << 21, 'x'))}});
    // The first select pairs each row of one table with each of the other, to be large; the second
    // returns a single count but has to go through a triple product, to be slow.
    const struct {
        const char* read;  // or else the large change
        const char* told;
    } limits[] = {
        {nullptr, "un envío de más de 1 MB."},
        {"SELECT a.*, b.NOM_EMPR FROM GN_CALEN a, GN_EMPRE b",
         "El resultado de la consulta supera el máximo de 1 MB. Añada condiciones que lo "
         "reduzcan."},
        {"SELECT COUNT(*) FROM GN_CALEN a, GN_CALEN b, GN_CALEN c",
         "La instrucción superó su tiempo máximo de 1 s y fue cancelada. Añada condiciones que la "
         "reduzcan."},
    };
    for (const auto& limit : limits) {
        query.commandText = limit.read;
        // The client's error is dropped, as only the journal is examined here. The casts to void
        // give both branches of the conditional one type.
        errorOf([&] { limit.read ? void(user->fetch(query)) : void(user->apply({large})); });
        EXPECT_THAT(
            server.logLine("Límite alcanzado").toStdString(),
            ::testing::EndsWith(std::string("Z 127.0.0.1 Límite alcanzado: ") + limit.told));
    }

    EXPECT_EQ(server.stop(), 0);
    EXPECT_NE(server.logLine("Servidor detenido (SIGTERM)."), "");
    // Date, time to the millisecond, "Z", then one word for the address and some text. That word
    // may also be "-", which a line with no client address has.
    const QRegularExpression stamped(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \S+ \S)");
    for (const QString& line : server.log()) {
        EXPECT_TRUE(stamped.match(line).hasMatch()) << line.toStdString();
        EXPECT_FALSE(line.contains(wrong) || line.contains(TestServer::kPassword));
    }
}

// The server and its database on a disk of their own, of 2 MB, in a mount namespace of the
// server's, where the system lets a test make one.
TEST(FullDisk, IsToldOnceAMinuteWhateverTheClientsDo) {
    const TestServer demo;
    const QString disk = scratchPath("disk");
    QDir().mkpath(disk);
    // The shell mounts the small disk, copies the database onto it and then becomes the server
    // through exec, so that the signal to stop reaches the server and not a shell around it. The
    // last "sh" of the command fills $0, which leaves the server's program and arguments to "$@".
    const QString mount =
        "mount -t tmpfs -o size=2m tmpfs \"$DISK\" && cp \"$SOURCE\" \"$PELVAR_DATABASE\" && "
        "exec \"$@\"";
    // A trial in a namespace of its own: the mount on /mnt disappears with that shell and never
    // shows on the host.
    if (runProgram("unshare", {"-m", "sh", "-c", "mount -t tmpfs tmpfs /mnt"}).status != 0)
        GTEST_SKIP() << "this system lets no test mount a disk of its own";
    ServerProcess server(disk + "/full.db",
                         {{"DISK", disk}, {"SOURCE", server::configuredDatabase()}},
                         {"unshare", "-m", "sh", "-c", mount, "sh"});
    const auto client = connectRemoteServer(server.address());
    ASSERT_FALSE(logIn(*client, "ADMIN").failed());
    // 1 MiB, meant to find no room on the 2 MB disk beside the copied database.
    const RowChange large =
        insertion("DtsPDRepo", {{"FOR_DREP", "X"},
                                {"RMT_DREP", 1},
                                {"REP_PLAN", Value::fromBytes(QByteArray(1 << 20, 'x'))}});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(errorOf([&] { client->apply({large}); }),
                  "No queda espacio en el disco de la base de datos.");
    // A full disk refuses changes, while reads go on.
    EXPECT_EQ(client->fetch({"DtsPGnUsuar"}).rowCount(), 3);
    EXPECT_THAT(server.logLine("disco").toStdString(),
                ::testing::EndsWith("Z - No queda espacio en el disco de la base de datos."));
    server.stop();
    // The three refused changes share one line.
    EXPECT_EQ(server.log().filter("disco").size(), 1);
}

}  // namespace
}  // namespace pelvar::test
