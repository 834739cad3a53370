/*
 * Gives a test its own database of demo data and, for the HTTP transport, a pelvar-server process
 * in front of it. The data is built once as a template and then copied for each server object, as
 * a file for SQLite and as a database for PostgreSQL. The constructor makes the copy, opens a
 * direct connection for the test's own statements, exports PELVAR_DATABASE and starts the process
 * if there is to be one. Clients then connect through that process or through the local library.
 * Destruction goes the other way: process, connection, PostgreSQL copy.
 */
#include "support/test_server.h"

#include <argon2.h>
#include <sys/prctl.h>

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QUuid>
#include <csignal>

#include "platform/core/formats.h"
#include "platform/sql/clauses.h"
#include "platform/system/library.h"
#include "server/accounts.h"

namespace pelvar::test {
namespace {

constexpr char kServerLibrary[] = "VxNmZelvoBD.dll";
constexpr int kWaitMs = 30'000;

// The demo is made once for each build of the server, each year of today and each size; a test
// works on a copy.
QString templatePrefix() {
    // A rebuilt library has a new time and so a new prefix, which leaves the templates of earlier
    // builds unmatched.
    const QDateTime built = QFileInfo(Library::pathOf(kServerLibrary)).lastModified();
    return QString("demo_%1_").arg(built.toMSecsSinceEpoch());
}

// For 50 employees and 200 rows in 2026 the name ends in "_2026_50_200". It goes unquoted into
// CREATE DATABASE, so it must keep to lower case, digits and underscores.
QString templateName(const demo::Options& size) {
    return templatePrefix() +
           QString("%1_%2_%3").arg(DateTime::today().year()).arg(size.employees).arg(size.rows);
}

void createDemo(const QString& address, demo::Options options) {
    options.passwordHash = server::hashPassword(TestServer::kPassword);
    demo::create(*server::openDatabase(address, server::OpenMode::Create), options);
}

QString copySqliteDemo(const QString& name, const demo::Options& size) {
    QDir folder(moduleDirectory() + "/../demo-template");
    folder.mkpath(".");
    // Held until the function returns, copy included, so that another test process can neither
    // build the same template nor delete it halfway through.
    QLockFile lock(folder.filePath("lock"));
    lock.lock();
    const QString source = folder.filePath(templateName(size) + ".db");
    if (!QFile::exists(source)) {
        // Templates of this build for other years and sizes are kept. A "demo.new" left by an
        // interrupted run lacks the prefix and goes too.
        for (const QString& file : folder.entryList({"demo*"}))
            if (!file.startsWith(templatePrefix()))
                folder.remove(file);
        createDemo(folder.filePath("demo.new"), size);
        // The final name appears only once the demo is complete, so a half-made file is never
        // taken for a template.
        folder.rename("demo.new", source);
    }
    const QString copy = scratchPath(name + ".db");
    if (!QFile::copy(source, copy))
        throw Error("Cannot copy " + source);
    return copy;
}

QString postgresAddress(const QString& database) {
    const QString cluster = qEnvironmentVariable("PELVAR_TEST_POSTGRES");
    if (cluster.isEmpty())
        throw Error("This test needs PostgreSQL: run it through scripts/with-postgres");
    return cluster + '/' + database;
}

QString copyPostgresDemo(const QString& name, const demo::Options& size) {
    const auto cluster = server::openDatabase(postgresAddress("postgres"));
    const QString source = templateName(size);
    // Zero turns the timeout off: the wait for the lock below lasts as long as another process
    // takes to build the template.
    cluster->run("SET lock_timeout = 0");
    // A session lock, so PostgreSQL releases it with the connection if createDemo throws.
    cluster->run("SELECT pg_advisory_lock(1)");
    if (cluster->scalar("SELECT 1 FROM pg_database WHERE datname = $1", {source}).isNull()) {
        cluster->run("CREATE DATABASE " + source);
        createDemo(postgresAddress(source), size);
    }
    cluster->run("SELECT pg_advisory_unlock(1)");
    // PostgreSQL refuses to copy a database that has other sessions. createDemo holds its
    // connection in a temporary, which is gone by now.
    cluster->run("CREATE DATABASE " + name + " TEMPLATE " + source);
    return postgresAddress(name);
}

QString textOf(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Real: return formats::plainNumber(value.toDouble());
    case Value::Kind::DateTime: return value.toDateTime().toIso();
    default: return value.toString();
    }
}

}  // namespace

QString argon2idHash(const QString& password, uint32_t passes, uint32_t kibibytes, uint32_t lanes) {
    // The salt is new on each call, so the same password never gives a hash to compare by
    // equality.
    const QByteArray bytes = password.toUtf8(), salt = QUuid::createUuid().toRfc4122();
    QByteArray encoded(int(argon2_encodedlen(passes, kibibytes, lanes, salt.size(), 32, Argon2_id)),
                       '\0');
    EXPECT_EQ(
        argon2id_hash_encoded(passes, kibibytes, lanes, bytes.constData(), bytes.size(),
                              salt.constData(), salt.size(), 32, encoded.data(), encoded.size()),
        ARGON2_OK);
    // The length from argon2_encodedlen counts the final zero, and reading from constData() stops
    // there.
    return QString::fromLatin1(encoded.constData());
}

// GoogleTest accepts only letters, digits and underscores here, and each name must be unique:
// SQLite over HTTP is "SQLiteOverHttp".
std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return std::string(info.param.engine == Engine::SQLite ? "SQLite" : "PostgreSQL") +
           (info.param.transport == Transport::Http ? "OverHttp" : "InProcess");
}

struct TestServer::State {
    Backend backend;
    // Id128 gives 32 hexadecimal digits without braces or hyphens, so the name needs no quotes in
    // SQL.
    QString name = "test_" + QUuid::createUuid().toString(QUuid::Id128);
    QString databaseAddress;
    std::unique_ptr<server::Database> database;
    QProcess process;
    QString address = "127.0.0.1:0";  // the first start chooses the port
};

TestServer::TestServer(Backend backend, demo::Options size) : state_(std::make_unique<State>()) {
    state_->backend = backend;
    state_->databaseAddress = backend.engine == Engine::SQLite
                                  ? copySqliteDemo(state_->name, size)
                                  : copyPostgresDemo(state_->name, size);
    state_->database = server::openDatabase(state_->databaseAddress);
    // This holds for the whole process: a second TestServer in the same test replaces the value of
    // the first.
    qputenv("PELVAR_DATABASE", state_->databaseAddress.toUtf8());
    if (backend.transport == Transport::Http)
        restart();
}

TestServer::~TestServer() {
    kill();
    // The direct connection is closed before the drop, which runs from the "postgres" database
    // because none can be dropped from within. FORCE ends any sessions that are left.
    state_->database.reset();
    if (state_->backend.engine == Engine::PostgreSQL)
        guarded([this] {
            server::openDatabase(postgresAddress("postgres"))
                ->run("DROP DATABASE " + state_->name + " WITH (FORCE)");
        });
}

QString TestServer::protocol() const {
    return state_->backend.transport == Transport::Http ? "DCOM" : "LOCAL";
}

QString TestServer::address() const {
    return state_->backend.transport == Transport::Http ? state_->address : QString();
}

std::unique_ptr<AppServer> TestServer::connect() const {
    return state_->backend.transport == Transport::Http ? connectRemoteServer(address())
                                                        : loadLocalServer(kServerLibrary);
}

// The password is always kPassword, so the user must have that one. A refusal comes back in the
// result and is turned into an exception here.
std::unique_ptr<AppServer> TestServer::logIn(const QString& user, int company) const {
    auto server = connect();
    const MethodResult login = server->call(
        "ProgramLogin", {"", user, kPassword, "D", company, "VxNmZelvo", "127.0.0.1", protocol()});
    if (login.failed())
        throw Error(login.error);
    return server;
}

void TestServer::execute(const QString& statements) const {
    for (const QString& statement : sql::splitAt(statements, u";"))
        state_->database->run(statement);
}

// One text per row: the values 7 and ANA give "7|ANA". A bar inside a value is not escaped.
QStringList TestServer::rows(const QString& statement) const {
    const RowSet result = state_->database->run(statement);
    QStringList lines;
    for (int row = 0; row < result.rowCount(); ++row) {
        QStringList cells;
        for (const Value& value : result.row(row))
            cells << textOf(value);
        lines << cells.join('|');
    }
    return lines;
}

void TestServer::addUser(const QString& code, QChar type, const QString& rights,
                         const QList<int>& companies) const {
    // The new account takes the hash that ADMIN has at this moment, so logIn works for it while
    // ADMIN still has kPassword.
    server::storeAccount(*state_->database,
                         {.code = code,
                          .name = code,
                          .type = type,
                          .rights = rights,
                          .companies = companies,
                          .passwordHash = scalar("SELECT CLA_HASH FROM GN_ACCES WHERE COD_USUA = "
                                                 "'ADMIN'")});
}

// Without a running process this does nothing, so the destructor and the first restart can call it
// regardless.
void TestServer::kill() {
    state_->process.kill();
    state_->process.waitForFinished(kWaitMs);
}

int TestServer::processId() const {
    return int(state_->process.processId());
}

// On PostgreSQL the setting reaches only sessions opened afterwards. The test's own connection is
// spared, so execute can still write; 10000 is the time in milliseconds to wait for each of the
// others to end.
void TestServer::makeReadOnly() const {
    // The server keeps its connections, so they are ended too, and it opens them again.
    if (state_->backend.engine == Engine::PostgreSQL)
        return execute("ALTER DATABASE " + state_->name +
                       " SET default_transaction_read_only = on;"
                       "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity"
                       " WHERE datname = current_database() AND pid <> pg_backend_pid()");
    // File permissions would not stop root; a newer write version in the header does.
    QFile file(state_->databaseAddress);
    // SQLite writes 1 or 2 at this offset and treats a file with a higher number as read-only. The
    // read version in the next byte is untouched, so queries go on working.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(18) || !file.putChar(3))
        throw Error(file.errorString());
}

void TestServer::restart() {
    kill();
    QProcess& process = state_->process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set from the state, since the inherited value may belong to a later TestServer.
    environment.insert("PELVAR_DATABASE", state_->databaseAddress);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The kernel then kills the server when the thread that started it ends, even after a crash in
    // which no destructor runs.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(moduleDirectory() + "/pelvar-server", {"serve", "--listen", state_->address});
    // The limit applies to each wait, not to the whole start. A server that exits early ends the
    // wait at once, and the error is thrown.
    while (!process.canReadLine())
        if (!process.waitForReadyRead(kWaitMs))
            throw Error("pelvar-server did not start: " + process.errorString());
    state_->address = QString::fromUtf8(process.readLine()).trimmed().section("://", 1);
}

}  // namespace pelvar::test
