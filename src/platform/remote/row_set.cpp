#include "platform/remote/row_set.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace pelvar {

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

qint64 ColumnData::bytesCell(std::string_view bytes) {
    const size_t offset = heap_.size();
    if (offset + bytes.size() > size_t(std::numeric_limits<qint32>::max()))
        throw DatabaseError("La columna " + info_.name + " tiene demasiados datos.");
    heap_.append(bytes.data(), bytes.size());
    return qint64(offset << 32 | bytes.size());
}

qint64 ColumnData::cellOf(const Value& value) {
    if (value.isNull())
        return kNull;
    if (isInteger(info_.type))
        return value.toInt64();
    if (info_.type == Type::Float)
        return realCell(value.toDouble());
    if (info_.type == Type::DateTime)
        return value.toDateTime().seconds();
    const QByteArray bytes = value.toBytes();
    return bytesCell({bytes.constData(), size_t(bytes.size())});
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
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].value(index) != values[i])
            columns[i].set(index, values[i]);
}

void RowSet::appendRow(const ValueList& values) {
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i].append(values[i]);
}

}  // namespace pelvar
