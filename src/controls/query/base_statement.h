// The SELECT that every query of a form starts from, and the statements built on it.
#pragma once

#include "controls/query/personnel_filters.h"
#include "platform/sql/clauses.h"

namespace pelvar {

// A company of 0 adds no condition. Criteria are conditions opened by WHERE or by AND, whichever
// the statement may need, and an ORDER BY; either may be missing.
class BaseStatement {
public:
    explicit BaseStatement(const QString& text = {});

    // The alias of the first table, or else its name.
    QString GStTabEmpr() const { return mainTable().qualifier(); }
    // Its qualifier where the statement needs or gives one; otherwise empty.
    QString columnQualifier() const;
    // What a condition must call the column that feeds this field.
    QString columnOf(const QString& fieldName) const;
    bool reads(const QString& table) const { return !qualifierOf(table).isEmpty(); }
    bool hasWhere() const { return !select_.where.isEmpty(); }

    QString restricted(int company, const QString& criteria) const;
    // Also restricted by each row's contract and employee. Rows with no contract number of their
    // own pass when any contract of their employee does.
    QString joined(int company, const PersonnelFilters& filters, bool rowsHaveContract,
                   const QString& criteria) const;

private:
    sql::TableReference mainTable() const;
    QString qualifierOf(const QString& table) const;
    QStringList ownConditions(int company, const QString& qualifier) const;

    QString text_;
    sql::Select select_;
    std::vector<sql::TableReference> tables_;
};

}  // namespace pelvar
