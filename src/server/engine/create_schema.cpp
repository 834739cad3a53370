// The tables of the schema, written in each engine's words.
#include "platform/core/error.h"
#include "server/engine/database.h"
#include "server/statements/reach_views.h"

namespace pelvar::server {
namespace {

// SQLite keeps to no size by itself, so checks do what the types do on PostgreSQL.
QString sqliteType(const ColumnInfo& column) {
    // The check counts characters, and a null passes it, as it would a VARCHAR. A Text column X of
    // size 20 becomes TEXT CHECK (length(X) <= 20).
    switch (column.type) {
    case Type::Text:
        return QString("TEXT CHECK (length(%1) <= %2)").arg(column.name).arg(column.size);
    case Type::Int16: return "INTEGER CHECK (" + column.name + " BETWEEN -32768 AND 32767)";
    case Type::Int32: return "INTEGER";
    case Type::Float: return "REAL";
    case Type::Blob: return "BLOB";
    case Type::Memo:
    case Type::DateTime: break;
    }
    // Memos and dates are both plain text here, with no check.
    return "TEXT";
}

QString postgresType(const ColumnInfo& column) {
    switch (column.type) {
    case Type::Text: return QString("VARCHAR(%1)").arg(column.size);
    case Type::Int16: return "SMALLINT";
    case Type::Int32: return "INTEGER";
    case Type::Float: return "DOUBLE PRECISION";
    case Type::DateTime: return "TIMESTAMP(0)";
    case Type::Blob: return "BYTEA";
    case Type::Memo: break;
    }
    return "TEXT";
}

// Builds the whole CREATE TABLE statement, one column to a line. A table without a key gets no
// PRIMARY KEY clause.
QString definitionOf(const Table& table, Engine engine) {
    const bool sqlite = engine == Engine::SQLite;
    QStringList parts;
    for (const ColumnInfo& column : table.columns)
        parts << column.name + ' ' + (sqlite ? sqliteType(column) : postgresType(column));
    if (!table.key.isEmpty())
        parts << "PRIMARY KEY (" + table.key.join(", ") + ')';

    // Stored in key order, a company's rows are read in one sweep. That does not suit large rows.
    const bool inKeyOrder = !table.key.isEmpty() &&
                            std::ranges::count(table.columns, Type::Blob, &ColumnInfo::type) == 0;
    // STRICT makes SQLite enforce the column types, which it otherwise treats as preferences.
    // WITHOUT ROWID requires a primary key, hence the test for one above. PostgreSQL knows neither
    // word, so they are left out there.
    const char* storage = inKeyOrder ? " STRICT, WITHOUT ROWID" : " STRICT";
    return "CREATE TABLE " + table.name + " (\n  " + parts.join(",\n  ") + "\n)" +
           (sqlite ? storage : "");
}

// Each entry is one index, its columns parted by spaces. The loop copies the entry because replace
// changes it in place.
void createIndexes(Database& database, const Table& table) {
    int number = 0;
    const auto create = [&](const char* kind, const QStringList& indexes) {
        for (QString columns : indexes)
            database.run(
                QString("CREATE %1 %2_I%3 ON %2 (%4)")
                    .arg(kind, table.name, QString::number(++number), columns.replace(' ', ", ")));
    };
    // Both calls share the number, so two unique indexes and a plain one end in _I1, _I2 and _I3.
    // Reordering them would change the names.
    create("UNIQUE INDEX", table.options.uniqueIndexes);
    create("INDEX", table.options.indexes);
}

}  // namespace

// The name must be one of the schema's, as the lookup is not checked.
void addMissingTable(Database& database, const QString& name) {
    const Table* table = findTable(name);
    database.run(definitionOf(*table, database.engine())
                     .replace(QString("CREATE TABLE "), QString("CREATE TABLE IF NOT EXISTS ")));
}

void createSchema(Database& database) {
    const char* countTables =
        database.engine() == Engine::SQLite
            ? "SELECT COUNT(*) FROM sqlite_schema"
            : "SELECT COUNT(*) FROM pg_tables WHERE schemaname = current_schema()";
    // Comes before any change, so a refused database stays as it was. On SQLite any object counts,
    // even a view; on PostgreSQL, just the tables of the current schema.
    if (database.scalar(countTables).toInt() > 0)
        throw Error("La base de datos " + database.name() + " ya existe y no se sobrescribe.");

    for (const Table& table : allTables()) {
        database.run(definitionOf(table, database.engine()));
        createIndexes(database, table);
    }
    // Last, since a view can only be created over tables that exist.
    createReachViews(database);
}

}  // namespace pelvar::server
