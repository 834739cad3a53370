// Rows stored by column and by type. The server fills one and the client data set works on that
// same one, so a large result is never copied cell by cell.
//
// A column's cells are as narrow as its values allow: one, two, four or eight bytes each, the
// least value of the width standing for null. A column starts at one byte and is widened, once for
// all its cells, when a value does not fit. Below eight bytes a real holds a whole number and a
// date its day; at eight they hold the real's bits and the date's seconds. A text's cell is the
// offset in the column's heap of its length and bytes, and a text equal to the one stored last is
// stored once.
#pragma once

#include <QStringList>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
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
    int size() const { return rows_; }
    // Room for so many rows in all, and so many bytes of their texts.
    void reserve(int rows, size_t textBytes = 0);
    size_t textBytes() const { return heap_.size(); }

    // The quick way in and out. The caller picks the one that suits the column's type; texts are
    // UTF-8 bytes.
    void appendNull() { append(Cell::null()); }
    void appendInteger(qint64 number) { append(Cell::plain(number)); }
    void appendReal(double number) { append(realCell(number)); }
    void appendDate(DateTime date) { append(dateCell(date)); }
    void appendBytes(std::string_view bytes) { append(Cell::plain(bytesCode(bytes))); }

    bool isNull(int row) const { return code(row) == nullCode(width_); }
    qint64 integer(int row) const { return code(row); }
    double real(int row) const {
        return width_ < 8 ? double(code(row)) : std::bit_cast<double>(code(row));
    }
    DateTime date(int row) const {
        return DateTime::fromSeconds(width_ < 8 ? code(row) * DateTime::kSecondsPerDay : code(row));
    }
    std::string_view bytes(int row) const {
        const qint64 offset = code(row);
        return offset == nullCode(width_) ? std::string_view() : textAt(offset);
    }

    // For a search through many cells: the first of `rows` whose number is not null and passes
    // `test`, or -1, read at the column's width. Empty unless the column holds whole numbers only,
    // integers or reals below eight bytes.
    template <class Test>
    std::optional<int> firstNumberWhere(std::span<const int> rows, Test test) const {
        if (!isInteger(info_.type) && (info_.type != Type::Float || width_ == 8))
            return {};
        switch (width_) {
        case 1: return firstCodeWhere<std::int8_t>(rows, test);
        case 2: return firstCodeWhere<std::int16_t>(rows, test);
        case 4: return firstCodeWhere<std::int32_t>(rows, test);
        default: return firstCodeWhere<std::int64_t>(rows, test);
        }
    }

    // The general way, which converts to the column's type.
    Value value(int row) const;
    void set(int row, const Value& value);
    void append(const Value& value);

private:
    // A cell to be stored: its code at eight bytes, and below, if it has one there.
    struct Cell {
        qint64 wide = 0;
        std::optional<qint64> narrow;

        static Cell null() { return {nullCode(8), nullCode(8)}; }
        static Cell plain(qint64 code) { return {code, code}; }
    };

    static constexpr qint64 nullCode(int width) {
        return std::numeric_limits<qint64>::min() >> (64 - 8 * width);
    }
    // The least width whose range holds the code besides its null.
    static int widthOf(qint64 code);
    // Whether a real's or a date's code below eight bytes is its whole number or its day.
    bool narrowMeansOther() const;
    // As a real at eight bytes this is minus zero, which is therefore stored as zero.
    static Cell realCell(double number);
    static Cell dateCell(DateTime date);
    qint64 bytesCode(std::string_view bytes);
    std::string_view textAt(qint64 offset) const;
    Cell cellOf(const Value& value);

    qint64 code(int row) const {
        const char* at = cells_.data() + size_t(row) * width_;
        switch (width_) {
        case 1: return load<std::int8_t>(at);
        case 2: return load<std::int16_t>(at);
        case 4: return load<std::int32_t>(at);
        default: return load<std::int64_t>(at);
        }
    }
    template <class T>
    static qint64 load(const char* at) {
        T value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    template <class T, class Test>
    int firstCodeWhere(std::span<const int> rows, Test test) const {
        const char* cells = cells_.data();
        constexpr qint64 null = nullCode(int(sizeof(T)));
        for (size_t index = 0; index < rows.size(); ++index) {
            const qint64 code = load<T>(cells + size_t(rows[index]) * sizeof(T));
            if (code != null && test(code))
                return int(index);
        }
        return -1;
    }
    static bool fits(qint64 code, int width) {
        return code > nullCode(width) && code <= -(nullCode(width) + 1);
    }
    template <class T>
    static void put(char* at, qint64 code) {
        const T value = T(code);
        std::memcpy(at, &value, sizeof value);
    }
    static void put(char* at, int width, qint64 code) {
        switch (width) {
        case 1: return put<std::int8_t>(at, code);
        case 2: return put<std::int16_t>(at, code);
        case 4: return put<std::int32_t>(at, code);
        default: return put<std::int64_t>(at, code);
        }
    }
    // The cell's code at the column's width, which is widened if need be. At eight bytes every
    // cell's code is its wide one, a null's included.
    qint64 fitted(const Cell& cell) {
        if (width_ == 8)
            return cell.wide;
        if (cell.wide == nullCode(8))
            return nullCode(width_);
        if (cell.narrow && fits(*cell.narrow, width_))
            return *cell.narrow;
        return widened(cell);
    }
    qint64 widened(const Cell& cell);
    void widen(int width);
    void append(const Cell& cell) {
        const qint64 code = fitted(cell);
        put(cells_.extend(size_t(width_)), width_, code);
        ++rows_;
    }
    void store(int row, qint64 code) { put(&cells_[size_t(row) * width_], width_, code); }

    ColumnInfo info_;
    int width_ = 1;
    int rows_ = 0;
    int reserved_ = 0;
    GrowingArray<char> cells_;
    GrowingArray<char> heap_;
    qint64 lastText_ = -1;  // the offset in the heap of the text stored last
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
