// The rows that a data set's statement selects, as the target of one DELETE or UPDATE.
#pragma once

#include "data/hx_client_data_set.h"
#include "platform/sql/clauses.h"

namespace pelvar {

struct Assignment {
    QString field;
    Value value;
};

class Selection {
public:
    // Throws when the data set names no main table.
    Selection(const HxClientDataSet& rows, const QString& engine);

    const QString& table() const { return table_; }

    Command GenerarSqlBorrado() const;
    // It also stamps each row as modified by that user at that time.
    Command update(const std::vector<Assignment>& assignments, const QString& user,
                   DateTime time) const;

private:
    // Whether the condition needs its own FROM, so that the target is matched to it by key.
    bool needsSubquery() const;
    QString whereClause() const;
    Command bind(const QString& statement, const NamedValues& values) const;

    const HxClientDataSet& rows_;
    bool sqlServer_;
    QString table_;
    QString qualifier_;
    sql::Select select_;
};

}  // namespace pelvar
