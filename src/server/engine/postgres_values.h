// Values on their way to PostgreSQL, and results as they come back in its binary form.
#pragma once

#include <postgres_ext.h>

#include "platform/remote/row_set.h"

namespace pelvar::server::postgres {

// The arrays that libpq takes.
struct Parameters {
    explicit Parameters(const ValueList& values);

    std::vector<Oid> types;
    std::vector<const char*> pointers;
    std::vector<int> lengths;
    std::vector<int> formats;

private:
    std::vector<QByteArray> bytes_;
};

// One row in the text form of COPY.
QByteArray copyLine(const ValueList& row);

// Throws DatabaseError for a type that a data set cannot hold.
ColumnInfo describe(const QString& name, Oid type, int modifier);
void append(ColumnData& column, Oid type, std::string_view bytes);
// The bytes that every value of the type takes in binary form; 0 for a type of values of any
// length, such as a text.
int fixedWidth(Oid type);

}  // namespace pelvar::server::postgres
