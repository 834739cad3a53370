// One table of a Jet 4 database file: its rows, its long values and its definition.
#pragma once

#include <map>

#include "platform/core/value.h"
#include "platform/office/jet_pages.h"

namespace pelvar::jet {

inline constexpr quint16 kCollation = 0x0409;

struct TableColumn {
    static constexpr int kLongestText = 255;

    QString name;
    Type type;
    int size = 0;  // most characters of a text
};

class Table {
public:
    Table(PageFile& file, int definitionPage, std::vector<TableColumn> columns);

    // One value per column.
    void addRow(const ValueList& values);
    // Writes what is pending and the definition. Its usage maps go to `maps`.
    void finish(RecordPages& maps);

private:
    bool isCatalog() const { return definitionPage_ == PageFile::Catalog; }
    void addVariable(Bytes& row, int column, const Value& value);
    void addLongValue(Bytes& row, int column, const QByteArray& bytes);
    Bytes columnEntries() const;
    void writeDefinition(const Bytes& definition);

    PageFile& file_;
    int definitionPage_;
    std::vector<TableColumn> columns_;
    int variableCount_ = 0;
    int rowCount_ = 0;
    RecordPages rows_;
    std::map<int, RecordPages> longValues_;  // by column
};

}  // namespace pelvar::jet
