/*
 * Turns the statement behind a data set into a DELETE or UPDATE that reaches the same rows of its
 * main table. The constructor parses the statement; whereClause then either reuses its condition
 * directly or wraps the whole query in an EXISTS matched by key. Both public commands pass through
 * bind, which gives the new statement the parameter values of the data set. That data set is held
 * by reference and must outlive the object.
 */
#include "framework/group/selection.h"

#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/sql/tokenizer.h"

namespace pelvar {
namespace {

QString literalOf(const Value& value) {
    if (value.isNumber())
        return formats::plainNumber(value.toDouble());
    return sql::quote(value.kind() == Value::Kind::DateTime ? value.toDateTime().toIso()
                                                            : value.toString());
}

}  // namespace

// table_ has to be declared before qualifier_, whose initializer uses it. A main table without an
// alias is qualified by its own name.
Selection::Selection(const HxClientDataSet& rows, const QString& engine)
    : rows_(rows),
      sqlServer_(engine == "MSSQL"),
      table_(rows.HxMainTable.trimmed().toUpper()),
      qualifier_(sql::aliasOf(rows.commandText(), table_).toUpper()),
      select_(sql::Select::parse(sql::upperCased(rows.commandText()))) {
    if (table_.isEmpty())
        throw Error("No se ha asignado la tabla principal en la consulta del programa.");
    if (qualifier_.isEmpty())
        qualifier_ = table_;
}

bool Selection::needsSubquery() const {
    return sql::tablesOf(select_.from).size() > 1 ||
           std::ranges::any_of(sql::tokenize(select_.where),
                               [](const sql::Token& token) { return token.is(u"SELECT"); });
}

QString Selection::whereClause() const {
    const QString& where = select_.where;
    // With one table and no inner SELECT, "C.COD_CLIE = :X" with alias C becomes "WHERE COD_CLIE =
    // :X", since the target has no alias here.
    if (!needsSubquery())
        return where.isEmpty() ? where : "WHERE " + sql::withoutQualifier(where, qualifier_);

    QStringList keys;
    QStringList conditions;
    if (!where.isEmpty())
        conditions << (sql::findKeyword(where, "OR") < 0 ? where : '(' + where + ')');
    for (const auto& field : rows_.fields()) {
        if (!field->isKey())
            continue;
        keys << qualifier_ + '.' + field->name().toUpper();
        // MNTB is the target outside the subquery. For key COD_CLIE and alias C, this ties each
        // target row to its selected row by "MNTB.COD_CLIE = C.COD_CLIE".
        conditions << "MNTB." + field->name().toUpper() + " = " + keys.last();
    }
    // Without a key nothing would tie the subquery to the target, and a single selected row would
    // make the condition true for the whole table.
    if (keys.isEmpty())
        throw Error("La consulta del programa no tiene campos llave.");
    return "WHERE EXISTS(SELECT " + keys.join(',') + "\r\n             FROM " + select_.from +
           "\r\n             WHERE " + conditions.join("\r\rAND ") + ')';
}

Command Selection::GenerarSqlBorrado() const {
    if (!needsSubquery())
        return bind("DELETE\r\n" + table_ + ' ' + whereClause(), {});
    // SQL Server wants the alias named between DELETE and FROM when the target has one.
    return bind((sqlServer_ ? "DELETE MNTB\r\nFROM " : "DELETE\r\nFROM ") + table_ + " MNTB\r\n" +
                    whereClause(),
                {});
}

Command Selection::update(const std::vector<Assignment>& assignments, const QString& user,
                          DateTime time) const {
    const QString alias = needsSubquery() ? "MNTB." : "";
    QStringList sets;
    for (const auto& [field, value] : assignments)
        sets << alias + field + " = " + literalOf(value);

    QStringList lines = {
        "UPDATE " + table_ + (needsSubquery() ? " MNTB" : ""),
        "SET " + sets.join(", \r\n") + ", ",
        alias + "ACT_USUA = :PST_COD_USUA,",
        alias + "ACT_HORA = :PDT_ACT_HORA,",
        alias + "ACT_ESTA = :PST_ACT_ESTA",
    };
    // SQL Server takes the alias after UPDATE and declares it in a FROM, which has to come after
    // the SET list and before WHERE.
    if (needsSubquery() && sqlServer_) {
        lines.first() = "UPDATE MNTB";
        lines << "FROM " + table_ + " MNTB";
    }
    lines << whereClause();
    return bind(lines.join("\r\n"),
                {{"PST_COD_USUA", user.trimmed()}, {"PDT_ACT_HORA", time}, {"PST_ACT_ESTA", "M"}});
}

Command Selection::bind(const QString& statement, const NamedValues& values) const {
    Parameters parameters;
    parameters.parse(statement);
    // The data set's values go in first, so the named ones win where both have the same name.
    parameters.assignFrom(rows_.params());
    for (const auto& [name, value] : values)
        parameters[name].set(value);
    return {statement.trimmed(), parameters.values()};
}

}  // namespace pelvar
