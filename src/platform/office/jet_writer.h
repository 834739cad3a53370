// Writes a Jet 4 database of one table, row by row and without keeping the rows. Its catalog lists
// only that table: it has none of Access's own system tables. Every failure is an Error.
#pragma once

#include "platform/office/jet_table.h"

namespace pelvar {

class JetWriter {
public:
    // A text of no stated size, or too long for a text column, becomes a memo.
    JetWriter(const QString& path, QString tableName, std::vector<jet::TableColumn> columns);

    void addRow(const ValueList& values) { table_.addRow(values); }
    // Puts the file in its place. Without this call the target stays as it was.
    void commit();

private:
    QString tableName_;
    jet::PageFile file_;
    jet::Table table_;
};

}  // namespace pelvar
