#include "server/statements/reach.h"

#include <QStringList>

#include "platform/core/error.h"
#include "platform/sql/tokenizer.h"
#include "server/engine/database.h"
#include "server/statements/reach_views.h"

namespace pelvar::server {
namespace {

bool isNote(const Table& table) {
    return table.name == "GN_NOTAS";
}

// The files and employees of a note share its privacy.
bool belongsToNote(const Table& table) {
    return table.name == "GN_NFILE" || table.name == "GN_CONOT";
}

QString both(const QString& one, const QString& other) {
    return one.isEmpty() ? other : other.isEmpty() ? one : '(' + one + ") AND (" + other + ')';
}

// Of the note that the row belongs to, named N.
QString ofItsNote(const QString& row) {
    return QString("N.FOR_NOTA = %1.FOR_NOTA AND N.RMT_NOTA = %1.RMT_NOTA").arg(row);
}

}  // namespace

bool Reach::hasCompany(int company) const {
    return everyCompany || companies.contains(company);
}

void Reach::requireCompany(const Value& company) const {
    if (company.isNull() || !hasCompany(company.toInt()))
        throw DatabaseError(QString("El usuario %1 no tiene permiso para la empresa %2.")
                                .arg(user, company.toString()));
}

QString Reach::companyCondition(const Table& table, const QString& row) const {
    if (everyCompany || !table.find(u"COD_EMPR"))
        return {};
    QStringList codes;
    for (const int company : companies)
        codes << QString::number(company);
    return codes.isEmpty() ? "1 = 0" : row + ".COD_EMPR IN (" + codes.join(", ") + ')';
}

QString Reach::noteCondition(const QString& note, bool writing) const {
    const QString own = "UPPER(" + note + ".USU_NOTA) = " + sql::quote(user.toUpper());
    return writing && ownNotesOnly ? own : "UPPER(" + note + ".TIP_ALER) = 'G' OR " + own;
}

QString Reach::notesFor(Engine engine) {
    return engine == Engine::SQLite ? reachViewOf(*findTable(u"GN_NOTAS"), engine)
                                    : QString("GN_NOTAS");
}

QString Reach::readable(const Table& table, const QString& row, const QString& notes) const {
    QString condition = companyCondition(table, row);
    if (table.name == "GN_EMPRE" && !condition.isEmpty())  // the suite's defaults: its mail server
        condition += " OR " + row + ".EMP_DEFA = 'S'";
    if (isNote(table))
        return both(condition, noteCondition(row, false));
    if (belongsToNote(table))
        return both(condition, "EXISTS (SELECT 1 FROM " + notes + " N WHERE " + ofItsNote(row) +
                                   " AND (" + noteCondition("N", false) + "))");
    return condition;
}

QString Reach::writable(const Table& table, const QString& row, const QString& notes) const {
    const QString condition = companyCondition(table, row);
    if (isNote(table))
        return both(condition, noteCondition(row, true));
    // A note's details go after the note itself, so only a note that stands holds them back.
    if (belongsToNote(table))
        return both(condition, "NOT EXISTS (SELECT 1 FROM " + notes + " N WHERE " + ofItsNote(row) +
                                   " AND CASE WHEN " + noteCondition("N", true) +
                                   " THEN 0 ELSE 1 END = 1)");
    return condition;
}

QString Reach::view(const Table& table, Engine engine) const {
    // Unqualified, the name would be this view's own in SQLite.
    const QString stored = (engine == Engine::SQLite ? "main." : "") + table.name;
    // Each engine keeps to the same reach by itself, whatever the statement's conditions.
    const QString barrier = reachViewOf(table, engine);
    const QString reachable = barrier.isEmpty() ? stored : barrier;
    const QString from = " FROM " + reachable + " AS " + table.name;
    QStringList columns;
    for (const ColumnInfo& column : table.columns)
        columns << column.name;
    if (table.name == "GN_USUAR") {  // a user's mailbox password goes out only with his own mail
        columns.replace(columns.indexOf("PAS_MBOX"), "CASE WHEN COD_USUA = " + sql::quote(user) +
                                                         " THEN PAS_MBOX END AS PAS_MBOX");
        return "SELECT " + columns.join(", ") + from;
    }
    if (isNote(table)) {
        // Of another's private note only the number shows, which one needs to number one's own.
        // Every column is still a column of the table, so each engine tells where it comes from.
        for (QString& column : columns)
            column = (column == "FOR_NOTA" || column == "RMT_NOTA" ? "N." : "V.") + column;
        return "SELECT " + columns.join(", ") + " FROM " + noteNumbersView(engine) +
               " AS N LEFT JOIN " + reachable +
               " AS V ON V.FOR_NOTA = N.FOR_NOTA AND V.RMT_NOTA = N.RMT_NOTA AND (" +
               readable(table, "V", notesFor(engine)) + ')';
    }
    const QString condition = readable(table, table.name, notesFor(engine));
    return condition.isEmpty() && barrier.isEmpty()
               ? QString()
               : "SELECT *" + from + (condition.isEmpty() ? QString() : " WHERE " + condition);
}

}  // namespace pelvar::server
