/*
 * Holds what both engines share: choosing one by its address, transactions, and turning a kind of
 * failure into the exception and message that the user sees.
 */
#include "server/engine/database.h"

#include "platform/core/error.h"
#include "platform/system/settings.h"
#include "server/engine/engines.h"

namespace pelvar::server {

Value Database::scalar(const QString& statement, const ValueList& values) {
    const RowSet rows = run(statement, values);
    // A null result may mean no row or a null in the first one; callers cannot tell them apart.
    return rows.rowCount() == 0 ? Value() : rows.columns.front().value(0);
}

Transaction::Transaction(Database& database) : database_(database) {
    // SQLite takes its write lock at once, since waiting for it later could deadlock.
    database.run(database.engine() == Engine::SQLite ? "BEGIN IMMEDIATE" : "BEGIN");
}

// An exception leaving a destructor would end the program, so a failed rollback is swallowed here.
Transaction::~Transaction() {
    try {
        if (open_)
            database_.run("ROLLBACK");
    } catch (const Error&) {  // the engine has already ended it
    }
}

void Transaction::commit() {
    database_.run("COMMIT");
    // Reached only if COMMIT succeeded; when it throws, the destructor still tries to roll back.
    open_ = false;
}

QString configuredDatabase() {
    const QString address = setting("Database");
    return address.isEmpty() ? homePath("pelvar.db") : address;
}

// The prefixes are matched with their case, and anything else counts as a file path.
Engine engineOf(const QString& address) {
    return address.startsWith("postgresql://") || address.startsWith("postgres://")
               ? Engine::PostgreSQL
               : Engine::SQLite;
}

// The mode matters to SQLite alone.
std::unique_ptr<Database> openDatabase(const QString& address, OpenMode mode) {
    if (engineOf(address) == Engine::PostgreSQL)
        return openPostgres(address);
    return openSqlite(address, mode);
}

// placeholders(3, 4) gives "$4, $5, $6"; a count of zero gives an empty string.
QString placeholders(qsizetype count, qsizetype first) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << '$' + QString::number(first + i);
    return marks.join(", ");
}

// Never returns. Failures of the database itself, such as a lock or a full disk, throw
// EngineFailure, which carries the kind so that callers like the connection pool can act on it.
// Those of a statement or its data throw DatabaseError or ResultTooLarge. Several messages leave
// the detail out, so it may then be empty.
void raise(Failure failure, const QString& detail) {
    switch (failure) {
    case Failure::Locked:
        throw EngineFailure(failure,
                            "La base de datos está bloqueada por otro usuario o programa. "
                            "Intente de nuevo en un momento.");
    case Failure::ReadOnly:
        throw EngineFailure(failure,
                            "La base de datos es de solo lectura: no se pueden guardar cambios.");
    case Failure::DiskFull:
        throw EngineFailure(failure, "No queda espacio en el disco de la base de datos.");
    case Failure::TimedOut:
        throw EngineFailure(failure, "La consulta tardó demasiado y fue cancelada.");
    case Failure::Unreachable:
        throw EngineFailure(failure, "No fue posible usar la base de datos: " + detail);
    case Failure::DuplicateKey:
        throw DatabaseError("Ya existe un registro con la misma llave (" + detail + ").");
    case Failure::MissingValue:
        throw DatabaseError("Falta el valor de un campo obligatorio (" + detail + ").");
    case Failure::TextTooLong:
        throw DatabaseError("Un texto es demasiado largo para su campo (" + detail + ").");
    // The detail must be the limit in megabytes, as it is put before the unit.
    case Failure::ResultTooLarge:
        throw ResultTooLarge("El resultado de la consulta supera el máximo de " + detail +
                             " MB. Añada condiciones que lo reduzcan.");
    case Failure::Busy:
        throw EngineFailure(failure,
                            "Todas las conexiones con la base de datos están ocupadas. "
                            "Intente de nuevo en un momento.");
    case Failure::OutOfReach:
        throw DatabaseError(
            "Esta instrucción lee o cambia datos fuera del alcance del usuario: de otra empresa,"
            " notas privadas de otro usuario o claves.");
    // Leaves the switch for the general message at the end, which keeps the engine's own words.
    case Failure::Other: break;
    }
    throw DatabaseError("La base de datos rechazó la instrucción: " + detail);
}

}  // namespace pelvar::server
