/*
 * Selects rows by parsing gStSqlBase afresh at each call and giving it a new WHERE and ORDER BY,
 * so that successive filters do not pile up. A saved query becomes condition text, one piece per
 * stored expression, while the audit span goes in as bound parameters. For a data set of another
 * class, runSavedQuery merely reopens it and showChangedBetween does nothing.
 */
#include "controls/query/row_filters.h"

#include "controls/query/criteria.h"
#include "data/hx_client_data_set.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/sql/clauses.h"

namespace pelvar {
namespace {

// Empty when the entry sets no condition.
QString savedCondition(const DataSet& rows, const QString& alias, const IniFile::Entry& entry) {
    // The key is written into the statement as it stands, so it has to be a plain name.
    if (!sql::isName(entry.key))
        throw Error("El campo \"" + entry.key + "\" de la consulta guardada no es válido.");
    // A column that the data set lacks is the server's to accept or refuse.
    const Field* field = rows.findField(unqualified(entry.key));
    // The column's own type decides. Without a column, only a date placeholder in the value makes
    // it a date, and everything else is treated as text.
    const FieldKind kind = field                            ? kindOf(field->type())
                           : isDatePlaceholder(entry.value) ? FieldKind::Date
                                                            : FieldKind::Text;
    const Expression expression =
        readExpression({entry.key, field ? field->label() : entry.key, kind, entry.value});

    if (expression.kind == Expression::Kind::Empty)
        return {};
    if (expression.kind != Expression::Kind::Value)
        return expression.conditionOn(entry.key, "=");
    if (kind == FieldKind::Number || kind == FieldKind::Date)
        return entry.key + '=' + expression.sql;
    // Only text gets this far, so a % in the stored value turns the comparison into a pattern
    // match.
    if (entry.value.contains('%'))
        return entry.key + " like " + expression.sql;
    return asciiUpper(qualified(entry.key, alias)) + '=' + expression.sql;
}

QString rebuilt(const QString& base, const QStringList& conditions, const QString& order) {
    sql::Select select = sql::Select::parse(base);
    // Assigned, not appended: the WHERE and ORDER BY of the base text are lost.
    select.where = conditions.join(" AND ");
    select.orderBy = order;
    return select.text();
}

}  // namespace

void RowFilters::runSavedQuery(const ConsultaQBE& query) const {
    auto* rows = dynamic_cast<HxClientDataSet*>(source_.dataSet());
    if (!rows) {
        if (DataSet* other = source_.dataSet())
            other->reopen();
        return;
    }
    const QString alias = asciiUpper(sql::aliasOf(gStSqlBase, rows->HxMainTable));
    QStringList conditions;
    // Company 0 means no restriction by company.
    if (const int company = session_.gSmEmpresaActual)
        conditions << qualified("COD_EMPR", alias) + " = " + QString::number(company);
    // An entry that cannot be read throws here, before the command text has been touched.
    for (const IniFile::Entry& entry : query.expressions)
        conditions << savedCondition(*rows, alias, entry);
    // Drops the entries that set no condition, which would leave a dangling AND in the joined
    // text.
    conditions.removeAll(QString());

    rows->SetCommandText(rebuilt(gStSqlBase, conditions, orderOf(query.sortList, {})));
    rows->open();
}

void RowFilters::showChangedBetween(DateTime firstDay, DateTime lastDay) const {
    if (lastDay < firstDay)
        throw Error(
            "Fechas de Auditoria inconsistentes: La fecha inicial no puede ser mayor a la final");
    auto* rows = dynamic_cast<HxClientDataSet*>(source_.dataSet());
    if (!rows)
        return;
    const QString alias = asciiUpper(sql::aliasOf(gStSqlBase, rows->HxMainTable));
    const QString changed = qualified("ACT_HORA", alias);
    // The end is exclusive and one day later, so that times within the last day count: 1 to 3
    // March becomes from 1 March to before 4 March.
    QStringList conditions{changed + " >= :PDT_ACT_HORA_INIC", changed + " < :PDT_ACT_HORA_FINA"};
    NamedValues parameters{{"PDT_ACT_HORA_INIC", firstDay},
                           {"PDT_ACT_HORA_FINA", lastDay.addDays(1)}};
    if (const int company = session_.gSmEmpresaActual) {
        // Parameters are matched by name, so the condition may go first while its value goes last.
        conditions.prepend(qualified("COD_EMPR", alias) + " = :P_COD_EMPR");
        parameters.push_back({"P_COD_EMPR", company});
    }
    rows->SetCommandText(rebuilt(gStSqlBase, conditions, changed));
    rows->reopenWith(parameters);
}

}  // namespace pelvar
