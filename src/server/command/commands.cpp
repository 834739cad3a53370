/*
 * Carries out the commands that create a database or serve one. init and demo share
 * createDatabase(), which opens the configured address, lets a callback fill it and tidies up if
 * that throws. serve settles its options first, then holds back in waitForDatabase() until a query
 * succeeds, and only then starts to listen. Faults leave as exceptions, so a line printed by say()
 * about a result means that the steps before it succeeded.
 */
#include "server/command/commands.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <thread>

#include "platform/remote/wire.h"
#include "server/accounts.h"
#include "server/apply_changes.h"
#include "server/demo/demo.h"
#include "server/engine/engines.h"
#include "server/http/http_service.h"
#include "server/operations_log.h"

namespace pelvar::server {
namespace {

constexpr int kDemoRowsPerEmployee = 3;
constexpr std::chrono::seconds kLongestDatabasePause{5};

void createDatabase(const std::function<void(Database&)>& fill) {
    const QString address = configuredDatabase();
    // A failure must leave no empty file that would pass for a database.
    const auto tidy = qScopeGuard([&, existed = QFile::exists(address)] {
        if (const QFileInfo file(address); !existed && file.isFile() && file.size() == 0)
            QFile::remove(address);
    });
    // Declared after the guard and therefore destroyed before it, so the guard looks at the file
    // once this handle is gone.
    const auto database = openDatabase(address, OpenMode::Create);
    fill(*database);
    say("Se creó la base de datos " + database->name() + '.');
}

// At boot the server may start before its PostgreSQL: it waits for it, and says so whenever the
// reason changes. Any other fault, and any of an SQLite file, which no other program brings up,
// ends it.
void waitForDatabase(const QString& address, const QString& listening) {
    // Each try opens the database afresh. The query makes a database without GN_ACCES fail here,
    // before any client is served.
    const auto check = [&] {
        const auto database = openDatabase(address);
        database->run("SELECT COUNT(*) FROM GN_ACCES");
        keepApplyIdentities(*database);
    };
    if (engineOf(address) == Engine::SQLite)
        return check();
    QString told;
    // The pause doubles from 100 ms to 200, 400 and so on up to 3200, and then stays at 5 seconds.
    for (std::chrono::milliseconds pause{100};;
         pause = std::min<std::chrono::milliseconds>(2 * pause, kLongestDatabasePause)) {
        try {
            check();
            // A first try that succeeds is not logged; the note answers an earlier one about
            // waiting.
            if (!told.isEmpty())
                operationsLog().note(listening, "La base de datos responde.");
            return;
        } catch (const EngineFailure& failure) {
            if (failure.failure != Failure::Unreachable)
                throw;
            if (failure.message() != told)
                operationsLog().note(listening, "Esperando la base de datos. " + failure.message());
            told = failure.message();
        }
        std::this_thread::sleep_for(pause);
    }
}

}  // namespace

void say(const QString& line) {
    std::puts(line.toUtf8().constData());
    // Output to a pipe or a file is buffered in blocks, so without the flush a reader would not
    // see the line while the server runs.
    std::fflush(stdout);
}

void initCommand(const Arguments&) {
    createDatabase([](Database& database) {
        Transaction transaction(database);
        createSchema(database);
        transaction.commit();
    });
}

void demoCommand(const Arguments& arguments) {
    demo::Options options;
    options.employees = arguments.count("employees", options.employees);
    // The cap is applied before multiplying so that the product fits an int: 200 employees give
    // 600 rows, and INT_MAX employees give 2147483646.
    options.rows = arguments.count(
        "rows", std::min(options.employees, INT_MAX / kDemoRowsPerEmployee) * kDemoRowsPerEmployee);
    // Asked before the database is created, so two entries that differ leave nothing behind.
    const QString password = askPassword("Clave de los usuarios ADMIN, NOMINA y AUDITOR");
    if (!password.isEmpty())
        options.passwordHash = hashPassword(password);
    createDatabase([&](Database& database) { demo::create(database, options); });
    if (password.isEmpty())
        say("Los usuarios aún no tienen clave. Asígnela con «pelvar-server user ADMIN».");
}

void serveCommand(const Arguments& arguments) {
    const ServiceOptions options{
        .database = configuredDatabase(),
        .endpoint =
            Endpoint::parse(arguments.option("listen").value_or("127.0.0.1"), wire::kDefaultPort),
        .certificate = arguments.option("certificate").value_or(""),
        .privateKey = arguments.option("key").value_or("")};
    // Better to fail now than at the first log-in.
    waitForDatabase(options.database, options.endpoint.text());
    serve(options, [](const QString& url) { say("Atendiendo en " + url); });
}

}  // namespace pelvar::server
