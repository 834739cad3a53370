// Rows gathered for some columns of a table, to be loaded at once.
#pragma once

#include "server/engine/database.h"

namespace pelvar::server::demo {

// The table and column names must be in the schema, since the constructor dereferences both
// lookups unchecked.
class Rows {
public:
    // Splits at single spaces, so a list joined from pieces needs exactly one space at each seam.
    Rows(const QString& table, const QString& columns) : table_(*findTable(table)) {
        for (const QString& name : columns.split(' '))
            rows_.columns.emplace_back(*table_.find(name));
    }

    // Values go in the order of the constructor's columns.
    void add(const ValueList& row) { rows_.appendRow(row); }
    void loadInto(Database& database) const { database.load(table_.name, rows_); }

private:
    const Table& table_;
    RowSet rows_;
};

inline void load(Database& database, const QString& table, const QString& columns,
                 const std::vector<ValueList>& values) {
    Rows rows(table, columns);
    for (const ValueList& row : values)
        rows.add(row);
    rows.loadInto(database);
}

}  // namespace pelvar::server::demo
