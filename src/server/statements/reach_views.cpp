#include "server/statements/reach_views.h"

#include <QCryptographicHash>

#include "platform/sql/tokenizer.h"
#include "server/engine/database.h"

namespace pelvar::server {
namespace {

// A client's statement can name no table of another schema, so it cannot name a view.
constexpr char kSchema[] = "reach";

// The request's reach, once per statement. Unset, it reaches no company and no one's notes.
constexpr char kCompanies[] =
    "ARRAY(SELECT CAST(unnest(string_to_array(current_setting('pelvar.companies', true), ','))"
    " AS INTEGER))";
constexpr char kEveryCompany[] =
    "(SELECT COALESCE(current_setting('pelvar.every_company', true) = 'on', false))";
constexpr char kUser[] = "(SELECT UPPER(current_setting('pelvar.user', true)))";

bool isNote(const Table& table) {
    return table.name == "GN_NOTAS";
}

bool belongsToNote(const Table& table) {
    return table.name == "GN_NFILE" || table.name == "GN_CONOT";
}

bool hasView(const Table& table) {
    return table.options.access != Access::Private &&
           (table.find(u"COD_EMPR") || isNote(table) || belongsToNote(table));
}

QString readableNote(const QString& note) {
    return QString("UPPER(%1.TIP_ALER) = 'G' OR UPPER(%1.USU_NOTA) = %2").arg(note, kUser);
}

// What Reach::readable() asks of a row, with the request's reach in place of the user's.
QString condition(const Table& table) {
    const QString& row = table.name;
    QStringList terms;
    if (table.find(u"COD_EMPR")) {
        terms << QString("%1 OR %2.COD_EMPR = ANY (%3)").arg(kEveryCompany, row, kCompanies);
        if (table.name == "GN_EMPRE")  // the suite's defaults: its mail server
            terms.back() += " OR GN_EMPRE.EMP_DEFA = 'S'";
    }
    if (isNote(table))
        terms << readableNote(row);
    // A note's files and employees share its privacy. They go after the note itself, so those of
    // none are anyone's to delete.
    if (belongsToNote(table))
        terms << QString(
                     "NOT EXISTS (SELECT 1 FROM GN_NOTAS AS N WHERE N.FOR_NOTA = %1.FOR_NOTA"
                     " AND N.RMT_NOTA = %1.RMT_NOTA AND CASE WHEN %2 THEN 0 ELSE 1 END = 1)")
                     .arg(row, readableNote("N"));
    return '(' + terms.join(") AND (") + ')';
}

// The check option refuses, besides, a row written through the view that it would not show.
QString definitionOf(const Table& table) {
    QStringList columns;
    for (const ColumnInfo& column : table.columns)
        columns << column.name;
    return QString(
               "CREATE VIEW %1 WITH (security_barrier) AS SELECT %2 FROM %3 WHERE %4"
               " WITH CASCADED CHECK OPTION")
        .arg(reachViewOf(table), columns.join(", "), table.name, condition(table));
}

}  // namespace

QString reachViewOf(const Table& table) {
    return hasView(table) ? kSchema + ('.' + table.name) : QString();
}

void createReachViews(Database& database) {
    if (database.engine() != Engine::PostgreSQL)
        return;
    QStringList views, definitions;
    for (const Table& table : allTables())
        if (hasView(table)) {
            views << reachViewOf(table);
            definitions << definitionOf(table);
        }
    const QString version =
        QCryptographicHash::hash(definitions.join('\n').toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    const auto current = [&] {
        return database
                   .scalar(
                       "SELECT obj_description(oid, 'pg_namespace') FROM pg_namespace"
                       " WHERE nspname = $1",
                       {kSchema})
                   .toString() == version;
    };
    if (current())
        return;

    Transaction transaction(database);
    // Another server may be opening the database at the same time.
    database.run("SELECT pg_advisory_xact_lock(hashtext($1))", {kSchema});
    if (current())
        return;
    database.run(QString("CREATE SCHEMA IF NOT EXISTS ") + kSchema);
    // The views hold no rows, and each is made again at once.
    database.run("DROP VIEW IF EXISTS " + views.join(", "));
    for (const QString& definition : definitions)
        database.run(definition);
    database.run(QString("COMMENT ON SCHEMA %1 IS %2").arg(kSchema, sql::quote(version)));
    transaction.commit();
}

void setRequestReach(Database& database, const Reach& reach) {
    if (database.engine() != Engine::PostgreSQL)
        return;
    QStringList companies;
    for (const int company : reach.companies)
        companies << QString::number(company);
    database.configure(
        "SELECT set_config('pelvar.companies', $1, false),"
        " set_config('pelvar.every_company', $2, false), set_config('pelvar.user', $3, false)",
        {companies.join(','), reach.everyCompany ? "on" : "off", reach.user});
}

}  // namespace pelvar::server
