/*
 * Converts values in both directions: outgoing ones become statement parameters or lines for COPY,
 * and incoming binary fields become column data. Parameters and copyLine share textOf, so a real
 * or a date is written alike on both routes. For results, describe picks the column's type from
 * the Oid, and append decodes a field by that same Oid, so a type added to one switch has to be
 * weighed in the other.
 */
#include "server/engine/postgres_values.h"

#include <QLocale>
#include <QtEndian>

#include "platform/core/error.h"

namespace pelvar::server::postgres {
namespace {

enum : Oid {
    kInferred = 0,
    kBool = 16,
    kBytea = 17,
    kName = 19,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kFloat4 = 700,
    kFloat8 = 701,
    kChar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTimestamp = 1114,
    kNumeric = 1700,
    kVoid = 2278,
};

// 1 January 2000, from which PostgreSQL counts.
constexpr DateTime kEpoch = DateTime().addDays(36'526);

QByteArray textOf(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Real:
        // The shortest digits that read back as the same double.
        return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case Value::Kind::DateTime: return value.toDateTime().toIso().toLatin1();
    default: return value.toBytes();
    }
}

Oid typeOf(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Integer: return kInt8;
    case Value::Kind::Real: return kFloat8;
    case Value::Kind::DateTime: return kTimestamp;
    case Value::Kind::Bytes: return kBytea;
    // Zero leaves the server to infer the type from the statement, as for texts and nulls.
    default: return kInferred;
    }
}

template <class Number>
Number read(std::string_view bytes, size_t at = 0) {
    return qFromBigEndian<Number>(bytes.data() + at);
}

// A count of figures in base 10,000, the weight of the first, a sign, a scale, and the figures.
double readNumeric(std::string_view bytes) {
    // 123.45 comes as the figures 123 and 4500 with weight 0: the text becomes 001234500e-4.
    const int count = read<qint16>(bytes), weight = read<qint16>(bytes, 2);
    // The leading 0 keeps the text a number when there are no figures, as for zero itself.
    QByteArray text = read<quint16>(bytes, 4) == 0x4000 ? "-0" : "0";
    for (int i = 0; i < count; ++i)
        text += QByteArray::number(read<qint16>(bytes, 8 + 2 * i)).rightJustified(4, '0');
    return (text + 'e' + QByteArray::number(4 * (weight + 1 - count))).toDouble();
}

}  // namespace

Parameters::Parameters(const ValueList& values) {
    for (const Value& value : values) {
        // The pointers stay good while bytes_ grows, since moving a QByteArray leaves its
        // characters in place.
        const QByteArray& bytes = bytes_.emplace_back(textOf(value));
        const bool binary = value.kind() == Value::Kind::Bytes;
        if (!binary && bytes.contains('\0'))  // libpq would take it for the end of the text
            throw DatabaseError("Un texto no puede contener el carácter nulo.");
        types.push_back(typeOf(value));
        // A null pointer is libpq's NULL; an empty text still has a pointer.
        pointers.push_back(value.isNull() ? nullptr : bytes.constData());
        lengths.push_back(int(bytes.size()));
        // 1 marks binary, where libpq goes by the length and zero bytes may occur.
        formats.push_back(binary);
    }
}

QByteArray copyLine(const ValueList& row) {
    QByteArray line;
    // COPY takes one backslash off, so the bytes 01 FF go out as \\x01ff and arrive as \x01ff.
    for (const Value& value : row) {
        if (value.isNull())
            line += "\\N";
        else if (value.kind() == Value::Kind::Bytes)
            line += "\\\\x" + value.toBytes().toHex();
        else if (value.kind() != Value::Kind::Text)
            line += textOf(value);
        else
            for (const char c : value.toBytes())
                (c == '\\' || c == '\t' || c == '\n' || c == '\r' ? line += '\\' : line) += c;
        line += '\t';
    }
    // The tab after the last value becomes the line's end, so a row needs at least one value.
    line.back() = '\n';
    return line;
}

ColumnInfo describe(const QString& name, Oid type, int modifier) {
    constexpr int kLengthWord = 4;  // the modifier of a text counts it
    switch (type) {
    case kBool:
    case kInt2: return {name, Type::Int16};
    case kInt4:
    case kInt8: return {name, Type::Int32};
    case kFloat4:
    case kFloat8:
    case kNumeric: return {name, Type::Float};
    case kDate:
    case kTimestamp: return {name, Type::DateTime};
    case kBytea: return {name, Type::Blob};
    case kChar:
    // varchar(40) has modifier 44, giving 40; without a length it is -1, giving 0.
    case kVarchar: return {name, Type::Text, std::max(modifier - kLengthWord, 0)};
    case kName:
    case kText:
    case kVoid: return {name, Type::Text};
    default: throw DatabaseError("La columna " + name + " es de un tipo que no se puede leer.");
    }
}

// Must match the widths that append reads for the same types.
int fixedWidth(Oid type) {
    switch (type) {
    case kBool: return 1;
    case kInt2: return 2;
    case kInt4:
    case kFloat4:
    case kDate: return 4;
    case kInt8:
    case kFloat8:
    case kTimestamp: return 8;
    default: return 0;
    }
}

// Has no branch for NULL, which the caller must handle first.
void append(ColumnData& column, Oid type, std::string_view bytes) {
    switch (type) {
    case kBool: return column.appendInteger(bytes.front());
    case kInt2: return column.appendInteger(read<qint16>(bytes));
    case kInt4: return column.appendInteger(read<qint32>(bytes));
    case kInt8: return column.appendInteger(read<qint64>(bytes));
    case kFloat4: return column.appendReal(read<float>(bytes));
    case kFloat8: return column.appendReal(read<double>(bytes));
    case kNumeric: return column.appendReal(readNumeric(bytes));
    // Days from the epoch: 31 is 1 February 2000.
    case kDate: return column.appendDate(kEpoch.addDays(read<qint32>(bytes)));
    // Microseconds from the epoch, cut to whole seconds: 1'500'000 gives one second past it.
    case kTimestamp:
        return column.appendDate(
            DateTime::fromSeconds(kEpoch.seconds() + read<qint64>(bytes) / 1'000'000));
    default: return column.appendBytes(bytes);
    }
}

}  // namespace pelvar::server::postgres
