/*
 * Encodes rows for one table and, once they are all in, writes the table's definition. A row is
 * built in memory as the column count, the fixed values, the variable values, the offsets of these
 * and a bit for each value present, and then goes to the table's data pages. Long values are
 * stored before their row, in pages kept per column, because the row holds pointers to them.
 * Finishing comes last: it flushes those pages and records their usage maps and the row count.
 */
#include "platform/office/jet_table.h"

#include <cmath>

#include "platform/core/error.h"

namespace pelvar::jet {
namespace {

constexpr int kLongestRow = 4060;
constexpr quint32 kTableMark = 1625;

constexpr quint32 kLongValueOwner = 0x4C41564C;  // "LVAL"
constexpr int kLongestInRow = 64;
constexpr int kLongestInRecord = 4076;
constexpr int kLongestValue = 0xFFFFFF;
// These flags share a word with the length, above its 24 bits. With neither set, the value is a
// chain of records.
constexpr quint32 kStoredInRow = 0x80000000;
constexpr quint32 kStoredInRecord = 0x40000000;

struct Storage {
    char code;
    int fixedSize;  // 0 for a variable column
};

constexpr Storage storageOf(Type type) {
    switch (type) {
    case Type::Int16: return {0x03, 2};
    case Type::Int32: return {0x04, 4};
    case Type::Float: return {0x07, 8};
    case Type::DateTime: return {0x08, 8};
    case Type::Text: return {0x0A, 0};
    case Type::Blob: return {0x0B, 0};
    case Type::Memo: break;
    }
    return {0x0C, 0};
}

// Before day zero, the time of day counts away from zero too.
double dayNumberOf(DateTime date) {
    // Day -1.25 is day -2 plus 0.75 and becomes -2.75; from day zero on the number is unchanged.
    const double day = std::floor(date.dayNumber());
    return day < 0 ? day - (date.dayNumber() - day) : date.dayNumber();
}

// A null takes its room all the same.
void addFixed(Bytes& row, Type type, const Value& value) {
    switch (type) {
    case Type::Int16: return row.add<qint16>(value.convertedTo(type).toInt());
    case Type::Int32: return row.add<qint32>(value.toInt());
    case Type::Float: return row.add<double>(value.toDouble());
    case Type::DateTime: return row.add<double>(dayNumberOf(value.toDateTime()));
    // Variable types add nothing here; addRow appends them after all the fixed ones.
    default: return;
    }
}

// A byte-order mark at the start would read as the sign of a compressed text.
QString withoutByteOrderMark(QString text) {
    // A loop, since removing one mark may bring another to the front.
    while (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    return text;
}

bool isCompressible(const QString& text) {
    // Below three characters the two-byte sign saves nothing: two take 4 bytes either way, three
    // take 5 instead of 6.
    return text.size() >= 3 &&
           std::ranges::all_of(text, [](QChar c) { return !c.isNull() && c.unicode() <= 0xFF; });
}

}  // namespace

Table::Table(PageFile& file, int definitionPage, std::vector<TableColumn> columns)
    : file_(file),
      definitionPage_(definitionPage),
      columns_(std::move(columns)),
      rows_(file, definitionPage) {
    for (int i = 0; i < std::ssize(columns_); ++i) {
        variableCount_ += storageOf(columns_[i].type).fixedSize == 0;
        // Keyed by the column's index, which addLongValue and finish use to find the pages again.
        if (columns_[i].type == Type::Memo || columns_[i].type == Type::Blob)
            longValues_.try_emplace(i, file, kLongValueOwner);
    }
}

// The values must come one per column and in the columns' order.
void Table::addRow(const ValueList& values) {
    const int count = int(columns_.size());
    Bytes row, present((count + 7) / 8);
    row.reserve(kPageSize);
    row.add<quint16>(count);
    // The first pass writes the fixed columns and notes which values of either sort are present;
    // the second writes the variable ones.
    for (int i = 0; i < count; ++i) {
        addFixed(row, columns_[i].type, values.at(i));
        if (!values[i].isNull())
            present.setBit(0, i);
    }

    std::vector<quint16> offsets;
    for (int i = 0; i < count; ++i) {
        if (storageOf(columns_[i].type).fixedSize > 0)
            continue;
        // A null gets an offset too, equal to the next one, so the positions still match the
        // columns.
        offsets.push_back(row.size());
        if (!values[i].isNull())
            addVariable(row, i, values[i]);
    }
    if (variableCount_ > 0) {
        // The end of the last value goes in as well, and the list is written backwards. With an
        // Int32, a null text and "ab", the data starts at 6 and ends at 10: 10, 6, 6 and then the
        // count 2.
        offsets.push_back(row.size());
        std::for_each(offsets.rbegin(), offsets.rend(), [&](quint16 at) { row.add<quint16>(at); });
        row.add<quint16>(variableCount_);
    }
    row += present;

    // Counted before the test, so that the message gives this row's number. The errors thrown
    // while its values are being added come earlier and use rowCount_ + 1.
    ++rowCount_;
    if (row.size() > kLongestRow)
        throw Error(QString("El registro %1 es demasiado grande para una tabla de MS Access. "
                            "Seleccione menos campos.")
                        .arg(rowCount_));
    rows_.add(row);
}

void Table::addVariable(Bytes& row, int column, const Value& value) {
    const TableColumn& definition = columns_[column];
    if (definition.type == Type::Blob)
        return addLongValue(row, column, value.toBytes());
    const QString text = withoutByteOrderMark(value.toString());
    if (definition.type == Type::Memo) {
        Bytes memo;
        memo.addUtf16(text);
        return addLongValue(row, column, memo);
    }
    if (text.size() > definition.size)
        throw Error(QString("El registro %1 tiene más de %2 caracteres en el campo %3.")
                        .arg(rowCount_ + 1)
                        .arg(definition.size)
                        .arg(definition.name));
    // The catalog's texts stay in UTF-16, in agreement with columnEntries, which does not flag its
    // columns as compressible.
    if (isCompressible(text) && !isCatalog())
        row.append("\xFF\xFE").append(text.toLatin1());
    else
        row.addUtf16(text);
}

// Appends twelve bytes to the row: the length with its storage flags, a pointer and a zero. Up to
// 64 bytes follow these in the row itself, up to 4076 go into one record, and longer values into a
// chain. Only a memo or blob column has the pages this needs.
void Table::addLongValue(Bytes& row, int column, const QByteArray& bytes) {
    if (bytes.size() > kLongestValue)
        throw Error(QString("El campo %1 del registro %2 es demasiado grande para MS Access.")
                        .arg(columns_[column].name)
                        .arg(rowCount_ + 1));
    RecordPages& pages = longValues_.at(column);
    quint32 place = 0, pointer = 0;
    if (bytes.size() <= kLongestInRow) {
        place = kStoredInRow;
    } else if (bytes.size() <= kLongestInRecord) {
        place = kStoredInRecord;
        pointer = pages.add(bytes);
    } else {
        // A chain with a page per link, written from its end so that each knows the next.
        constexpr int kPiece = kLongestInRecord - sizeof pointer;
        // Starts the chain on a page of its own, apart from shorter values stored before it.
        pages.flush();
        // For 10000 bytes the pieces start at 8144, 4072 and 0. The first one written holds the
        // last 1856 bytes and a zero pointer; the final pointer, which the row gets, leads to the
        // beginning. The - 1 avoids an empty link when the size is an exact multiple of 4072.
        for (qsizetype at = (bytes.size() - 1) / kPiece * kPiece; at >= 0; at -= kPiece) {
            Bytes link;
            link.add<quint32>(pointer);
            pointer = pages.add(link + bytes.mid(at, kPiece));
            pages.flush();
        }
    }
    row.add<quint32>(bytes.size() | place);
    row.add<quint32>(pointer);
    row.add<quint32>(0);
    if (place == kStoredInRow)
        row += bytes;
}

// Adds the usage maps to the given records and keeps their pointers in the definition. Flushing
// those records is left to the caller.
void Table::finish(RecordPages& maps) {
    // The map of the pages, and that of those with room to spare, which may be empty.
    const auto addMaps = [&](Bytes& to, RecordPages& records) {
        // The last page may still be only in memory.
        records.flush();
        to.add<quint32>(maps.add(file_.usageMap(records.pages())));
        to.add<quint32>(maps.add(Bytes(kMapSize)));
    };

    // The first eight bytes stay empty, because writeDefinition gives every page its own header
    // there.
    Bytes definition(55);
    definition.put<quint32>(12, kTableMark);
    definition.put<quint32>(16, rowCount_);
    definition[24] = 1;
    definition[40] = isCatalog() ? 'S' : 'N';
    definition.put<quint16>(41, columns_.size());
    definition.put<quint16>(43, variableCount_);
    definition.put<quint16>(45, columns_.size());
    addMaps(definition, rows_);
    definition += columnEntries();
    for (const TableColumn& column : columns_) {
        definition.add<quint16>(2 * column.name.size());
        definition.addUtf16(column.name);
    }
    for (auto& [column, records] : longValues_) {
        definition.add<quint16>(column);
        addMaps(definition, records);
    }
    definition.add<quint16>(0xFFFF);
    // Known only now that everything is appended; it counts the eight bytes of the header too.
    definition.put<quint32>(8, definition.size());
    writeDefinition(definition);
}

Bytes Table::columnEntries() const {
    Bytes entries;
    // Running totals that must follow the order in which addRow writes. For Int32, Text and Float,
    // the Float gets number 2, one variable column before it and fixed offset 4.
    int number = 0, variablesBefore = 0, fixedOffset = 0;
    for (const TableColumn& column : columns_) {
        const auto [code, fixedSize] = storageOf(column.type);
        const bool isText = column.type == Type::Text;
        Bytes entry(25);
        entry[0] = code;
        entry.put<quint32>(1, kTableMark);
        entry.put<quint16>(5, number);
        entry.put<quint16>(7, variablesBefore);
        entry.put<quint16>(9, isCatalog() ? 0 : number);
        entry.put<quint16>(11, kCollation);
        entry[15] = (fixedSize ? 0x03 : 0x02) | (isCatalog() ? 0x10 : 0);  // all may be null
        entry[16] = isText && !isCatalog();                                // may be compressed
        entry.put<quint16>(21, fixedSize ? fixedOffset : 0);
        // In bytes, where the column's size is in characters: a text of 50 gives 100. Memos and
        // blobs give 0.
        entry.put<quint16>(23, isText ? 2 * column.size : fixedSize);
        entries += entry;
        ++number;
        variablesBefore += fixedSize == 0;
        fixedOffset += fixedSize;
    }
    return entries;
}

// It is cut anywhere, and each piece gets a page with a header like that of the first.
void Table::writeDefinition(const Bytes& definition) {
    constexpr int kHeader = 8, kPiece = kPageSize - kHeader;
    // A definition of 10000 bytes is cut at 8, 4096 and 8184, and so takes three pages.
    for (int at = kHeader, number = definitionPage_; number != 0; at += kPiece) {
        const QByteArray piece = definition.mid(at, kPiece);
        // The next page is allocated before this one is written, so that this one can point to it;
        // zero marks the last.
        const int next = at + kPiece < definition.size() ? file_.allocate() : 0;
        Bytes page(kPageSize);
        page.putBytes(0, "\x02\x01");
        page.put<quint16>(2, std::max<int>(0, kPiece - kHeader - piece.size()));
        page.put<quint32>(4, next);
        page.putBytes(kHeader, piece);
        // Writes under the current number and steps to the next, where zero ends the loop.
        file_.write(std::exchange(number, next), page);
    }
}

}  // namespace pelvar::jet
