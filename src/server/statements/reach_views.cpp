#include "server/statements/reach_views.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include "platform/sql/tokenizer.h"
#include "server/engine/database.h"

namespace pelvar::server {
namespace {

// A client's statement can name no table of another schema, so it cannot name a view.
constexpr char kSchema[] = "reach";
constexpr char kNumbersSchema[] = "reach_numbers";

// How each engine's SQL tells the request's reach. Unset, it reaches no company and no one's notes.
struct ReachTerms {
    QString (*company)(const QString& column);
    QString user;          // in capitals
    QString ownNotesOnly;  // true for an auditor
};

const ReachTerms kPostgresTerms{
    [](const QString& column) {
        return QString(
                   "(SELECT COALESCE(current_setting('pelvar.every_company', true) = 'on', false))"
                   " OR %1 = ANY (ARRAY(SELECT CAST(unnest(string_to_array("
                   "current_setting('pelvar.companies', true), ',')) AS INTEGER)))")
            .arg(column);
    },
    "(SELECT UPPER(current_setting('pelvar.user', true)))",
    "(SELECT COALESCE(current_setting('pelvar.own_notes', true) = 'on', false))"};

// The functions are the connection's own (engine/sqlite_database.cpp).
const ReachTerms kSqliteTerms{[](const QString& column) {
                                  return "pelvar_every_company() OR pelvar_company(" + column + ')';
                              },
                              "pelvar_user()", "pelvar_own_notes_only()"};

bool isNote(const Table& table) {
    return table.name == "GN_NOTAS";
}

bool belongsToNote(const Table& table) {
    return table.name == "GN_NFILE" || table.name == "GN_CONOT";
}

bool isUsers(const Table& table) {
    return table.name == "GN_USUAR";
}

bool hasView(const Table& table) {
    return confinesRows(table) || isUsers(table);
}

// A table whose rows tell who wrote them last, and when.
bool isStamped(const Table& table) {
    return table.find(u"ACT_USUA") && table.find(u"ACT_HORA");
}

QString readableNote(const QString& note, const ReachTerms& terms) {
    return QString("UPPER(%1.TIP_ALER) = 'G' OR UPPER(%1.USU_NOTA) = %2").arg(note, terms.user);
}

QString writableNote(const QString& note, const ReachTerms& terms) {
    return QString("UPPER(%1.USU_NOTA) = %2 OR (UPPER(%1.TIP_ALER) = 'G' AND NOT %3)")
        .arg(note, terms.user, terms.ownNotesOnly);
}

// The columns that tell whom a note is and which note a row belongs to: the server's to write.
bool isFixed(const Table& table, const QString& column) {
    return (isNote(table) && column == "USU_NOTA") ||
           ((isNote(table) || belongsToNote(table)) &&
            (column == "FOR_NOTA" || column == "RMT_NOTA"));
}

// Where the condition of a note's file or employee finds its note: the table itself, or the view
// of every note with whether the request may read or write it.
enum class Notes { Stored, Flagged };

// What Reach::readable() asks of a row, or Reach::writable(), with the request's reach in place
// of the user's. `row` names the row, and `notes` the table of notes.
QString condition(const Table& table, const QString& row, const ReachTerms& terms, bool writing,
                  const QString& notes = "GN_NOTAS", Notes kind = Notes::Stored) {
    QStringList parts;
    if (table.find(u"COD_EMPR")) {
        parts << terms.company(row + ".COD_EMPR");
        if (table.name == "GN_EMPRE" && !writing)  // the suite's defaults: its mail server
            parts.back() += " OR " + row + ".EMP_DEFA = 'S'";
    }
    if (isNote(table))
        parts << (writing ? writableNote(row, terms) : readableNote(row, terms));
    // A note's files and employees share its privacy. They go after the note itself, so those of
    // none are anyone's to delete.
    if (belongsToNote(table)) {
        const QString outOfReach =
            kind == Notes::Flagged
                ? QString(writing ? "N.OUT_OF_WRITE" : "N.OUT_OF_READ")
                : QString("CASE WHEN %1 THEN 0 ELSE 1 END = 1")
                      .arg(writing ? writableNote("N", terms) : readableNote("N", terms));
        parts << QString(
                     "NOT EXISTS (SELECT 1 FROM %1 AS N WHERE N.FOR_NOTA = %2.FOR_NOTA"
                     " AND N.RMT_NOTA = %2.RMT_NOTA AND %3)")
                     .arg(notes, row, outOfReach);
    }
    return '(' + parts.join(") AND (") + ')';
}

QStringList columnsOf(const Table& table, const ReachTerms& terms) {
    QStringList columns;
    for (const ColumnInfo& column : table.columns)
        columns << (isSecretColumn(table, column.name)
                        ? QString("CASE WHEN UPPER(COD_USUA) = %1 THEN %2 END AS %2")
                              .arg(terms.user, column.name)
                        : column.name);
    return columns;
}

QString rowsOf(const Table& table, const ReachTerms& terms, const QString& stored,
               const QString& notes) {
    const QString from = QString("SELECT %1 FROM %2 AS %3")
                             .arg(columnsOf(table, terms).join(", "), stored, table.name);
    return isUsers(table) ? from
                          : from + " WHERE " + condition(table, table.name, terms, false, notes);
}

// The check option refuses, besides, a row written through the view that it would not show.
QString postgresDefinitionOf(const Table& table) {
    return QString("CREATE VIEW %1 WITH (security_barrier) AS %2%3")
        .arg(reachViewOf(table, Engine::PostgreSQL),
             rowsOf(table, kPostgresTerms, table.name, "GN_NOTAS"),
             confinesRows(table) ? " WITH CASCADED CHECK OPTION" : "");
}

// Who may read and write each table: the clients' role reads all but private tables and secret
// columns, writes only what some user may, and only the rows that its policy lets it.
QStringList postgresRights() {
    const QString role = kClientRole;
    const QString numbers = QString(kNumbersSchema) + ".GN_NOTAS";
    QStringList rights{
        QString("GRANT USAGE ON SCHEMA %1, %2, %3 TO %4")
            .arg("public", kSchema, kNumbersSchema, role),
        // Only the server tells a request's reach, and no client statement becomes another role.
        "REVOKE EXECUTE ON FUNCTION pg_catalog.set_config(text, text, boolean) FROM PUBLIC",
        "GRANT EXECUTE ON FUNCTION pg_catalog.set_config(text, text, boolean) TO CURRENT_USER",
        "REVOKE UPDATE ON pg_catalog.pg_settings FROM PUBLIC",
        QString("GRANT SELECT ON %1.GN_NOTAS TO %2").arg(kNumbersSchema, role),
    };
    for (const Table& table : allTables()) {
        rights << QString("REVOKE ALL ON %1 FROM %2").arg(table.name, role);
        if (table.options.access == Access::Private)
            continue;
        // By column only where some are kept back, so that a column added later is no secret.
        QStringList readable, changeable;
        for (const ColumnInfo& column : table.columns) {
            if (!isSecretColumn(table, column.name))
                readable << column.name;
            if (!isFixed(table, column.name))
                changeable << column.name;
        }
        const auto ofColumns = [&](const QStringList& columns) {
            return columns.size() == qsizetype(table.columns.size())
                       ? QString()
                       : " (" + columns.join(", ") + ')';
        };
        rights << QString("GRANT SELECT%1 ON %2 TO %3").arg(ofColumns(readable), table.name, role);
        if (isStamped(table))
            rights << QString("DROP TRIGGER IF EXISTS stamp ON %1").arg(table.name)
                   << QString(
                          "CREATE TRIGGER stamp BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW WHEN"
                          " (current_user = '%2') EXECUTE FUNCTION %3.stamp()")
                          .arg(table.name, role, kSchema);
        const Access access = table.options.access;
        const bool written = access == Access::Administrator || access == Access::ByRight ||
                             access == Access::AnyRight || access == Access::Notes;
        if (written)
            rights << QString("GRANT INSERT, DELETE, UPDATE%1 ON %2 TO %3")
                          .arg(ofColumns(changeable), table.name, role);
        if (hasView(table))
            rights << QString("GRANT SELECT%1 ON %2 TO %3")
                          .arg(written && confinesRows(table)
                                   ? ", INSERT, DELETE, UPDATE" + ofColumns(changeable)
                                   : QString(),
                               reachViewOf(table, Engine::PostgreSQL), role);
        if (!confinesRows(table))
            continue;
        rights
            << QString("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY").arg(table.name)
            << QString("ALTER TABLE %1 FORCE ROW LEVEL SECURITY").arg(table.name)
            << QString("DROP POLICY IF EXISTS client ON %1").arg(table.name)
            << QString("DROP POLICY IF EXISTS server ON %1").arg(table.name)
            << QString("CREATE POLICY client ON %1 TO %2 USING (%3) WITH CHECK (%4)")
                   .arg(
                       table.name, role,
                       condition(table, table.name, kPostgresTerms, false, numbers, Notes::Flagged),
                       condition(table, table.name, kPostgresTerms, true, numbers, Notes::Flagged))
            << QString("CREATE POLICY server ON %1 TO CURRENT_USER USING (true)").arg(table.name);
    }
    return rights;
}

QString sqliteView(const Table& table) {
    return sqliteReachPrefix() + table.name;
}

// The stored row of the key that the trigger's row, OLD or NEW, has.
QString keyMatch(const Table& table, const QString& row = "OLD") {
    QStringList terms;
    for (const QString& column : table.key)
        terms << column + " = " + row + '.' + column;
    return terms.join(" AND ");
}

// Each row written through a view is counted, checked and written to its table.
QStringList sqliteTriggers(const Table& table) {
    if (table.key.isEmpty())
        return {};
    QStringList columns, values, assignments;
    for (const ColumnInfo& column : table.columns) {
        columns << column.name;
        values << "NEW." + column.name;
        assignments << column.name + " = NEW." + column.name;
    }
    const QString refusal = "SELECT RAISE(ABORT, 'fuera del alcance') WHERE ";
    const QString newOutOfReach = "NOT " + condition(table, "NEW", kSqliteTerms, true);
    const QString oldOutOfReach = "NOT " + condition(table, "OLD", kSqliteTerms, true);
    QString authorChanged;
    for (const ColumnInfo& column : table.columns)
        if (isFixed(table, column.name))
            authorChanged += QString(" OR NEW.%1 IS NOT OLD.%1").arg(column.name);
    const auto trigger = [&](const char* kind, const char* suffix, const QString& body) {
        return QString(
                   "CREATE TEMP TRIGGER IF NOT EXISTS %1_%2 INSTEAD OF %3 ON %1 BEGIN SELECT"
                   " pelvar_written(); %4; END")
            .arg(sqliteView(table), suffix, kind, body);
    };
    return {
        trigger("INSERT", "I",
                refusal + newOutOfReach +
                    QString("; INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table.name, columns.join(", "), values.join(", "))),
        trigger("UPDATE", "U",
                refusal + oldOutOfReach + " OR " + newOutOfReach + authorChanged +
                    QString("; UPDATE %1 SET %2 WHERE %3")
                        .arg(table.name, assignments.join(", "), keyMatch(table))),
        trigger("DELETE", "D",
                refusal + oldOutOfReach +
                    QString("; DELETE FROM %1 WHERE %2").arg(table.name, keyMatch(table))),
    };
}

// Each row that a client's statement writes, through a view or not, carries the request's user and
// time. SQLite triggers cannot change the row being written, so they write the stamp after it.
QStringList sqliteStamps(const Table& table) {
    QStringList stamps;
    for (const char* kind : {"INSERT", "UPDATE"})
        stamps << QString(
                      "CREATE TEMP TRIGGER IF NOT EXISTS %1%2_S%3 AFTER %4 ON main.%2 WHEN"
                      " pelvar_writer() IS NOT NULL BEGIN UPDATE %2 SET ACT_USUA = pelvar_writer(),"
                      " ACT_HORA = pelvar_now() WHERE %5; END")
                      .arg(sqliteReachPrefix(), table.name, QString(kind).left(1), kind,
                           keyMatch(table, "NEW"));
    return stamps;
}

}  // namespace

bool confinesRows(const Table& table) {
    return table.options.access != Access::Private &&
           (table.find(u"COD_EMPR") || isNote(table) || belongsToNote(table));
}

bool isSecretColumn(const Table& table, QStringView column) {
    return table.options.access == Access::Private ||
           (isUsers(table) && column.compare(u"PAS_MBOX", Qt::CaseInsensitive) == 0);
}

QString reachViewOf(const Table& table, Engine engine) {
    if (!hasView(table))
        return {};
    return engine == Engine::PostgreSQL ? kSchema + ('.' + table.name)
                                        : "temp." + sqliteView(table);
}

QString noteNumbersView(Engine engine) {
    return engine == Engine::PostgreSQL ? QString(kNumbersSchema) + ".GN_NOTAS"
                                        : "temp." + sqliteReachPrefix() + "GN_NOTAS_NUMEROS";
}

const QString& sqliteReachPrefix() {
    static const QString prefix = [] {
        QByteArray random(16, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), 4);
        return "pelvar_" + QString::fromLatin1(random.toHex()) + '_';
    }();
    return prefix;
}

QStringList sqliteReachTriggers(QStringView view) {
    if (!view.startsWith(sqliteReachPrefix(), Qt::CaseInsensitive))
        return {};
    const Table* table = findTable(view.mid(sqliteReachPrefix().size()));
    return table && confinesRows(*table) ? sqliteTriggers(*table) : QStringList();
}

QStringList sqliteReachObjects() {
    QStringList objects{
        QString("CREATE TEMP VIEW IF NOT EXISTS %1GN_NOTAS_NUMEROS AS SELECT FOR_NOTA, RMT_NOTA"
                " FROM main.GN_NOTAS")
            .arg(sqliteReachPrefix())};
    for (const Table& table : allTables()) {
        if (!hasView(table))
            continue;
        objects << QString("CREATE TEMP VIEW IF NOT EXISTS %1 AS %2")
                       .arg(sqliteView(table),
                            rowsOf(table, kSqliteTerms, "main." + table.name, "main.GN_NOTAS"));
    }
    for (const Table& table : allTables())
        if (isStamped(table) && !table.key.isEmpty())
            objects << sqliteStamps(table);
    return objects;
}

void createReachViews(Database& database) {
    if (database.engine() != Engine::PostgreSQL)
        return;
    QStringList views, definitions;
    for (const Table& table : allTables())
        if (hasView(table)) {
            views << reachViewOf(table, Engine::PostgreSQL);
            definitions << postgresDefinitionOf(table);
        }
    // A policy's own queries keep to the policies of their tables; this one's, to what it shows.
    definitions << QString(
                       "CREATE VIEW %1.GN_NOTAS WITH (security_barrier) AS SELECT FOR_NOTA,"
                       " RMT_NOTA, NOT COALESCE(%2, false) AS OUT_OF_READ,"
                       " NOT COALESCE(%3, false) AS OUT_OF_WRITE FROM GN_NOTAS")
                       .arg(kNumbersSchema, readableNote("GN_NOTAS", kPostgresTerms),
                            writableNote("GN_NOTAS", kPostgresTerms));
    views << QString(kNumbersSchema) + ".GN_NOTAS";
    // What a client's statement writes carries the request's user and time, which only the server
    // sets; one with no time, such as a query's, writes nothing.
    definitions << QString(
                       "CREATE OR REPLACE FUNCTION %1.stamp() RETURNS trigger LANGUAGE plpgsql AS"
                       " $$ BEGIN NEW.ACT_USUA := current_setting('pelvar.user');"
                       " NEW.ACT_HORA := CAST(current_setting('pelvar.now') AS TIMESTAMP(0));"
                       " RETURN NEW; END $$")
                       .arg(kSchema);
    const QStringList rights = postgresRights();
    const QString version = QCryptographicHash::hash((definitions + rights).join('\n').toUtf8(),
                                                     QCryptographicHash::Sha256)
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

    // The role is the cluster's, and another database may be making it at the same time.
    database.run(QString("DO $$ BEGIN CREATE ROLE %1 NOLOGIN NOSUPERUSER NOBYPASSRLS;"
                         " EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$")
                     .arg(kClientRole));
    Transaction transaction(database);
    // Another server may be opening the database at the same time.
    database.run("SELECT pg_advisory_xact_lock(hashtext($1))", {kSchema});
    if (current())
        return;
    database.run(QString("GRANT %1 TO CURRENT_USER").arg(kClientRole));
    database.run(QString("CREATE SCHEMA IF NOT EXISTS ") + kSchema);
    database.run(QString("CREATE SCHEMA IF NOT EXISTS ") + kNumbersSchema);
    // The views hold no rows, and each is made again at once, after the policies that read them.
    for (const Table& table : allTables())
        if (confinesRows(table))
            database.run(QString("DROP POLICY IF EXISTS client ON %1").arg(table.name));
    database.run("DROP VIEW IF EXISTS " + views.join(", "));
    for (const QString& definition : definitions)
        database.run(definition);
    for (const QString& right : rights)
        database.run(right);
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
        " set_config('pelvar.every_company', $2, false), set_config('pelvar.user', $3, false),"
        " set_config('pelvar.own_notes', $4, false), set_config('pelvar.now', $5, false)",
        {companies.join(','), reach.everyCompany ? "on" : "off", reach.user,
         reach.ownNotesOnly ? "on" : "off", reach.writtenAt ? reach.writtenAt->toIso() : ""});
}

}  // namespace pelvar::server
