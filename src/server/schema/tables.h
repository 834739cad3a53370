// The words in which the tables are declared, and the areas that declare them.
#pragma once

#include "server/schema/schema.h"

namespace pelvar::server::tables {

using Columns = Table::Columns;

// Gives every name the same type and size; the helpers for numbers and dates leave the size at 0.
Columns typed(Type type, const QString& names, int size = 0);

inline Columns smallints(const QString& names) {
    return typed(Type::Int16, names);
}
inline Columns integers(const QString& names) {
    return typed(Type::Int32, names);
}
inline Columns reals(const QString& names) {
    return typed(Type::Float, names);
}
inline Columns dates(const QString& names) {
    return typed(Type::DateTime, names);
}
// The size comes first here, as in texts(8, "ACT_USUA"), but last in typed().
inline Columns texts(int size, const QString& names) {
    return typed(Type::Text, names, size);
}
inline Columns letters(const QString& names) {
    return texts(1, names);
}

Columns joined(std::initializer_list<Columns> groups);

inline Columns audit() {
    return joined({texts(8, "ACT_USUA"), dates("ACT_HORA"), letters("ACT_ESTA")});
}

// allTables() puts these before those of general(), so findColumn() prefers a payroll column when
// both have the name.
std::vector<Table> payroll();
std::vector<Table> general();

}  // namespace pelvar::server::tables
