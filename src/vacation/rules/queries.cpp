/*
 * Runs the parameterised queries that the rules share. Parameters are declared once in order and
 * later filled by position, so callers must pass values in the order of the declaration. A fetch
 * starts from a closed, unfiltered set, and narrowing with only comes after it.
 */
#include "vacation/rules/queries.h"

#include "platform/sql/clauses.h"

namespace pelvar {

RuleQuery::RuleQuery(Home home, const char* name, const char* provider, const char* parameters,
                     const char* statement)
    : HxClientDataSet(name, &home.connection, provider, &home.owner) {
    AutoApply = false;
    SetCommandText(statement);
    for (const QString& parameter : QString(parameters).split(' ', Qt::SkipEmptyParts))
        params().declare(parameter);
}

RuleQuery& RuleQuery::fetch(const ValueList& values) {
    close();
    // Without this, a filter left by an earlier only would hide rows of the new result.
    setFilter({});
    for (int position = 0; const Value& value : values)
        params().at(position++).set(value);
    open();
    return *this;
}

RuleQuery& RuleQuery::fetchOnce(const ValueList& values) {
    // When the rows are kept, so is any filter on them; a caller that needs another value must
    // call only again.
    return isOpen() && ParametrosSinCambio(*this, values) ? *this : fetch(values);
}

RuleQuery& RuleQuery::only(const QString& fieldName, const Value& value) {
    // Text is trimmed on both sides, so a padded "12 " matches "12". Other kinds are compared as
    // they are.
    const auto comparable = [](const Value& given) {
        return given.kind() == Value::Kind::Text ? given.toString().trimmed() : given;
    };
    setFilter([=, &key = field(fieldName), wanted = comparable(value)](const DataSet&) {
        return comparable(key.value()) == wanted;
    });
    return *this;
}

void RuleQuery::rewrite(const NamedValues& values) {
    // With no row to edit, nothing is written and no row is added.
    if (isEmpty())
        return;
    edit();
    for (const auto& [name, value] : values)
        field(name).set(value);
    post();
}

RuleQuery& Filtrar(RuleQuery& dataSet, int company) {
    return dataSet.fetch({company});
}

void AddOrderBy(ClientDataSet& dataSet, const QString& orderClause) {
    QString statement = dataSet.commandText();
    // Everything from the old clause to the end goes. The new text is appended as given, so it
    // must bring its own ORDER BY words.
    if (const qsizetype clause = sql::findKeyword(statement, "ORDER BY"); clause >= 0)
        statement.truncate(clause);
    if (!statement.isEmpty() && !statement.back().isSpace())
        statement += ' ';
    dataSet.SetCommandText(statement + orderClause);
}

}  // namespace pelvar
