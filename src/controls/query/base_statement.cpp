/*
 * Takes a SELECT apart once, on construction, and builds narrower statements from it. restricted
 * keeps the original text and appends to it, while joined writes a new SELECT from the parsed
 * clauses and brings in the filter tables. Both finish in withCriteria, which fits the caller's
 * criteria to the WHERE that is or is not there by then.
 */
#include "controls/query/base_statement.h"

#include "controls/query/criteria.h"
#include "platform/core/text.h"
#include "platform/sql/tokenizer.h"

namespace pelvar {
namespace {

// Makes the criteria open with the word that the statement needs.
QString withCriteria(const QString& statement, const QString& criteria) {
    // With "SELECT * FROM T" and " AND COD_EMPR = 3", the AND is cut off and the result is "SELECT
    // * FROM T WHERE COD_EMPR = 3". Criteria that are empty, already open with the right word or
    // hold just an ORDER BY are appended unchanged.
    const sql::Tokens tokens = sql::tokenize(criteria);
    const bool hasWhere = sql::findKeyword(statement, "WHERE") >= 0;
    if (!tokens.empty() && tokens[0].is(hasWhere ? u"WHERE" : u"AND"))
        return statement + (hasWhere ? " AND" : " WHERE") + criteria.mid(tokens[0].end());
    return statement + criteria;
}

QString selectText(const QString& columns, const QString& from, const QStringList& conditions) {
    return sql::Select{columns, from, conditions.join(" AND "), {}, {}}.text();
}

QString companyCondition(int company, const QString& qualifier) {
    return asciiUpper(qualified("COD_EMPR", qualifier)) + " = " + QString::number(company);
}

}  // namespace

// tables_ is read from select_, so select_ must stay declared before it.
BaseStatement::BaseStatement(const QString& text)
    : text_(text.trimmed()),
      select_(sql::Select::parse(text)),
      tables_(sql::tablesOf(select_.from)) {}

sql::TableReference BaseStatement::mainTable() const {
    return tables_.empty() ? sql::TableReference() : tables_.front();
}

QString BaseStatement::columnQualifier() const {
    return tables_.size() > 1 ? GStTabEmpr() : mainTable().alias;
}

QString BaseStatement::columnOf(const QString& fieldName) const {
    if (tables_.size() > 1) {
        // An item's last word is its alias or, without one, the column: for the field NOMBRE,
        // "E.NOMBRE" is returned with its qualifier.
        for (const QString& item : sql::splitAt(select_.columns, u","))
            if (const QString word = item.simplified().section(' ', -1);
                sameName(unqualified(word), fieldName))
                return word;
    }
    return qualified(fieldName, columnQualifier());
}

QString BaseStatement::qualifierOf(const QString& table) const {
    for (const sql::TableReference& reference : tables_)
        if (sameName(reference.name, table))
            return reference.qualifier();
    return {};
}

QString BaseStatement::restricted(int company, const QString& criteria) const {
    const QString filter =
        company == 0 ? QString() : " AND " + companyCondition(company, columnQualifier());
    // The company goes in first because the criteria may end in an ORDER BY, after which no
    // condition can follow.
    return withCriteria(withCriteria(text_, filter), criteria);
}

QStringList BaseStatement::ownConditions(int company, const QString& qualifier) const {
    QStringList conditions;
    // Without the parentheses, "A = 1 OR B = 2" joined to a company by AND would let every row
    // with A = 1 through, whatever its company.
    if (hasWhere())
        conditions << '(' + select_.where + ')';
    if (company != 0)
        conditions << companyCondition(company, qualifier);
    return conditions;
}

QString BaseStatement::joined(int company, const PersonnelFilters& filters, bool rowsHaveContract,
                              const QString& criteria) const {
    const QString main = GStTabEmpr();
    QString from = select_.from;
    QStringList conditions = ownConditions(company, main);
    const auto join = [&](const QString& table, const QStringList& keys, const QStringList& tests) {
        // The keys call the table by its own name, so a table read under an alias is added once
        // more under that name.
        if (!sameName(qualifierOf(table), table))
            from += ", " + table;
        for (const QString& key : keys)
            conditions << qualified(key, main) + " = " + qualified(key, table);
        conditions << tests;
    };
    const QStringList employeeKey{"COD_EMPR", "COD_EMPL"};
    if (filters.restrictsContract())
        join(filters.contract.table,
             rowsHaveContract ? employeeKey + QStringList{"NRO_CONT"} : employeeKey,
             filters.contractConditions());
    if (filters.employee.inUse())
        join(filters.employee.table, employeeKey, filters.employee.conditions());

    if (rowsHaveContract)
        return withCriteria(selectText(main + ".*", from, conditions), criteria);

    // Across companies the same code may belong to two employees.
    const QString key =
        company == 0 ? main + ".COD_EMPR, " + main + ".COD_EMPL" : main + ".COD_EMPL";
    // Listing the employees in a subquery keeps a row from being repeated for each contract of its
    // employee that passes.
    const QString isListed = (company == 0 ? '(' + key + ')' : key) + " IN ( " +
                             selectText("DISTINCT " + key, from, conditions) + ')';
    return withCriteria(
        selectText(main + ".*", select_.from, ownConditions(company, main) << isListed), criteria);
}

}  // namespace pelvar
