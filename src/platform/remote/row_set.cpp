/*
 * Turns values into column cells and back, and rewrites a column when a value needs wider cells. A
 * new value first becomes a Cell, with its eight-byte code and, where there is one, its narrower
 * code; fitted() then picks the code for the column's present width and may widen the column on
 * the way. Texts go to the heap first, and their offset is the code. RowSet works across the
 * columns, which must stay equally long because rowCount() looks at the first alone.
 */
#include "platform/remote/row_set.h"

#include <cmath>

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace pelvar {

// Each width gives up its least value to null, so one byte holds -127 to 127: 127 gives 1, while
// 128 and -128 give 2.
int ColumnData::widthOf(qint64 code) {
    for (const int width : {1, 2, 4})
        if (fits(code, width))
            return width;
    return 8;
}

bool ColumnData::narrowMeansOther() const {
    return info_.type == Type::Float || info_.type == Type::DateTime;
}

ColumnData::Cell ColumnData::realCell(double number) {
    const qint64 bits = number == 0 ? 0 : std::bit_cast<qint64>(number);
    // Whole numbers within four bytes; beyond, the conversion itself would not be exact.
    if (std::trunc(number) == number && std::abs(number) < 2'147'483'647.0)
        return {bits, qint64(number)};
    // 2.5 has no narrow code, nor has NaN, which is unequal even to itself; either takes the
    // column to eight bytes.
    return {bits, {}};
}

ColumnData::Cell ColumnData::dateCell(DateTime date) {
    const qint64 seconds = date.seconds();
    if (seconds % DateTime::kSecondsPerDay == 0 && widthOf(seconds / DateTime::kSecondsPerDay) < 8)
        return {seconds, seconds / DateTime::kSecondsPerDay};
    return {seconds, {}};
}

void ColumnData::reserve(int rows, size_t textBytes) {
    // The largest request is kept, so that widen() can set aside room for as many rows at the new
    // width.
    reserved_ = std::max(reserved_, rows);
    cells_.reserve(size_t(reserved_) * width_);
    heap_.reserve(textBytes);
}

qint64 ColumnData::widened(const Cell& cell) {
    if (!cell.narrow) {
        widen(8);
        return cell.wide;
    }
    widen(widthOf(*cell.narrow));
    return width_ < 8 || !narrowMeansOther() ? *cell.narrow : cell.wide;
}

void ColumnData::widen(int width) {
    if (width <= width_)
        return;
    // At eight bytes a real's or a date's cell changes its meaning: a stored 3 becomes the bits of
    // 3.0, or the seconds of three days.
    const bool changesMeaning = width == 8 && narrowMeansOther();
    GrowingArray<char> wider;
    wider.reserve(size_t(std::max(rows_, reserved_)) * width);
    for (int row = 0; row < rows_; ++row) {
        // Reads at the old width, so width_ may change only after the loop. A null becomes the
        // null of the new width, -128 turning into -32768; left as it was, it would read as a
        // number.
        qint64 value = code(row);
        if (value == nullCode(width_))
            value = nullCode(width);
        else if (changesMeaning)
            value = info_.type == Type::Float ? realCell(double(value)).wide
                                              : value * DateTime::kSecondsPerDay;
        put(wider.extend(size_t(width)), width, value);
    }
    cells_ = std::move(wider);
    width_ = width;
}

qint64 ColumnData::bytesCode(std::string_view bytes) {
    if (lastText_ >= 0 && textAt(lastText_) == bytes)
        return lastText_;
    const size_t offset = heap_.size();
    // The 5 is the longest length prefix possible below this limit, and the limit keeps every
    // offset within a four-byte cell.
    if (offset + bytes.size() + 5 > size_t(std::numeric_limits<qint32>::max()))
        throw DatabaseError("La columna " + info_.name + " tiene demasiados datos.");
    // The length, seven bits a byte, the last byte without its high bit.
    for (size_t length = bytes.size();; length >>= 7) {
        // 300 goes out as 0xAC, 0x02: its low seven bits, 44, with the high bit set, then 2. An
        // empty text still takes one byte, for its zero length.
        const char part = char(length & 0x7F);
        if (length < 0x80) {
            heap_.append(&part, 1);
            break;
        }
        const char more = char(part | 0x80);
        heap_.append(&more, 1);
    }
    heap_.append(bytes.data(), bytes.size());
    lastText_ = qint64(offset);
    return lastText_;
}

std::string_view ColumnData::textAt(qint64 offset) const {
    const char* at = heap_.data() + offset;
    size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto part = static_cast<unsigned char>(*at++);
        length |= size_t(part & 0x7F) << shift;
        if (part < 0x80)
            break;
    }
    return {at, length};
}

Value ColumnData::value(int row) const {
    if (isNull(row))
        return {};
    switch (info_.type) {
    case Type::Int16:
    case Type::Int32: return integer(row);
    case Type::Float: return real(row);
    case Type::DateTime: return date(row);
    case Type::Blob: return Value::fromBytes({bytes(row).data(), qsizetype(bytes(row).size())});
    case Type::Text:
    case Type::Memo: break;
    }
    return QString::fromUtf8(bytes(row).data(), qsizetype(bytes(row).size()));
}

ColumnData::Cell ColumnData::cellOf(const Value& value) {
    if (value.isNull())
        return Cell::null();
    if (isInteger(info_.type))
        return Cell::plain(value.toInt64());
    if (info_.type == Type::Float)
        return realCell(value.toDouble());
    if (info_.type == Type::DateTime)
        return dateCell(value.toDateTime());
    const QByteArray bytes = value.toBytes();
    return Cell::plain(bytesCode({bytes.constData(), size_t(bytes.size())}));
}

void ColumnData::set(int row, const Value& value) {
    // Found before the store, because it may widen the column and replace cells_.
    const qint64 code = fitted(cellOf(value));
    store(row, code);
}

void ColumnData::append(const Value& value) {
    append(cellOf(value));
}

int RowSet::indexOf(const QString& columnName) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (sameName(columns[i].info().name, columnName))
            return int(i);
    return -1;
}

QStringList RowSet::names() const {
    QStringList names;
    for (const ColumnData& column : columns)
        names << column.info().name;
    return names;
}

ValueList RowSet::row(int index) const {
    ValueList values;
    values.reserve(columns.size());
    for (const ColumnData& column : columns)
        values.push_back(column.value(index));
    return values;
}

void RowSet::setRow(int index, const ValueList& values) {
    // Needs a value for each column. An unchanged cell is skipped, which spares the heap another
    // copy of its text.
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].value(index) != values[i])
            columns[i].set(index, values[i]);
}

void RowSet::appendRow(const ValueList& values) {
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i].append(values[i]);
}

}  // namespace pelvar
