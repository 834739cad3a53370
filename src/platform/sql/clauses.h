// Taking statements apart and checking typed conditions. Only words outside literals and
// parentheses count as the start of a clause.
#pragma once

#include <QStringList>
#include <vector>

namespace pelvar::sql {

// The parts of a SELECT, trimmed and without their key words; a missing part is empty.
struct Select {
    QString columns;
    QString from;
    QString where;
    QString grouping;  // GROUP BY and HAVING, with their key words
    QString orderBy;

    static Select parse(const QString& statement);
    QString text() const;
};

// Where the outermost occurrence of a key word such as "WHERE" or "ORDER BY" starts, or -1.
qsizetype findKeyword(const QString& text, const QString& keyword);

// The trimmed pieces between the outermost occurrences of a word or symbol, without empty ones.
// The AND of a BETWEEN does not split.
QStringList splitAt(const QString& text, QStringView separator);

struct TableReference {
    QString name;
    QString alias;  // empty when it has none

    const QString& qualifier() const { return alias.isEmpty() ? name : alias; }
};

// The tables of a FROM clause, listed with commas or joined, in order.
std::vector<TableReference> tablesOf(const QString& fromClause);

// The alias that a SELECT gives the table; empty when it gives none.
QString aliasOf(const QString& statement, const QString& table);

// The text without every "qualifier." that stands before a name.
QString withoutQualifier(const QString& text, const QString& qualifier);

// The text with "qualifier." before each of these column names that stands alone, except inside
// subqueries.
QString withQualifier(const QString& text, const QString& qualifier, const QStringList& columns);

// The text in capitals, its literals untouched.
QString upperCased(const QString& text);

// The name of every :parameter in order of occurrence, repetitions included.
QStringList parameterNames(const QString& statement);

// An optional sign, figures and at most one decimal point.
bool isNumber(const QString& text);

// A column or table name, qualified or not.
bool isName(const QString& text);

// Whether typed text can be put between parentheses and stay one condition: its parentheses and
// quotes balance, and outside quotes it has no ";", comment, parameter or statement word.
bool isSingleCondition(const QString& text);

}  // namespace pelvar::sql
