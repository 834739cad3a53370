// Rows stored by column and by type, eight bytes a cell. The server fills one and the client data
// set works on that same one, so a large result is never copied cell by cell.
#pragma once

#include <QStringList>
#include <bit>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"
#include "platform/remote/growing_array.h"

namespace pelvar {

struct ColumnInfo {
    QString name;
    Type type = Type::Text;
    int size = 0;  // most characters of a text; 0 for no limit
    bool key = false;
};

class ColumnData {
public:
    explicit ColumnData(ColumnInfo info) : info_(std::move(info)) {}

    const ColumnInfo& info() const { return info_; }
    int size() const { return int(cells_.size()); }
    // Room for so many rows in all, and so many bytes of their texts.
    void reserve(int rows, size_t textBytes = 0) {
        cells_.reserve(rows);
        heap_.reserve(textBytes);
    }
    size_t textBytes() const { return heap_.size(); }

    // The quick way in and out. The caller picks the one that suits the column's type; texts are
    // UTF-8 bytes.
    void appendNull() { cells_.push_back(kNull); }
    void appendInteger(qint64 number) { cells_.push_back(number); }
    void appendReal(double number) { cells_.push_back(realCell(number)); }
    void appendDate(DateTime date) { cells_.push_back(date.seconds()); }
    void appendBytes(std::string_view bytes) { cells_.push_back(bytesCell(bytes)); }

    bool isNull(int row) const { return cells_[row] == kNull; }
    qint64 integer(int row) const { return cells_[row]; }
    double real(int row) const { return std::bit_cast<double>(cells_[row]); }
    DateTime date(int row) const { return DateTime::fromSeconds(cells_[row]); }
    std::string_view bytes(int row) const {
        return {heap_.data() + (quint64(cells_[row]) >> 32), quint32(cells_[row])};
    }

    // The general way, which converts to the column's type.
    Value value(int row) const;
    void set(int row, const Value& value) { cells_[row] = cellOf(value); }
    void append(const Value& value) { cells_.push_back(cellOf(value)); }

private:
    // As a real this is minus zero, which is therefore stored as zero.
    static constexpr qint64 kNull = std::numeric_limits<qint64>::min();

    static qint64 realCell(double number) {
        return number == 0 ? 0 : std::bit_cast<qint64>(number);
    }
    qint64 bytesCell(std::string_view bytes);
    qint64 cellOf(const Value& value);

    ColumnInfo info_;
    GrowingArray<qint64> cells_;  // the value itself, or its offset and length in the heap
    GrowingArray<char> heap_;
};

struct RowSet {
    std::vector<ColumnData> columns;

    int rowCount() const { return columns.empty() ? 0 : columns.front().size(); }
    // In any letter case; -1 when there is none.
    int indexOf(const QString& columnName) const;
    QStringList names() const;

    ValueList row(int index) const;
    void setRow(int index, const ValueList& values);
    void appendRow(const ValueList& values);
};

}  // namespace pelvar
