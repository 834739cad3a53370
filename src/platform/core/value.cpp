#include "platform/core/value.h"

#include <cmath>
#include <utility>

#include "platform/core/error.h"
#include "platform/core/formats.h"

namespace pelvar {
namespace {

[[noreturn]] void refuse(const Value& value, const char* expected) {
    throw ConversionError(QString("'%1' no es %2").arg(value.toString(), expected));
}

template <class Integer>
Integer narrowed(const Value& value) {
    const qint64 number = value.toInt64();
    if (!std::in_range<Integer>(number))
        throw ConversionError(QString("%1 está fuera del rango permitido (%2 a %3)")
                                  .arg(number)
                                  .arg(std::numeric_limits<Integer>::min())
                                  .arg(std::numeric_limits<Integer>::max()));
    return Integer(number);
}

}  // namespace

Value Value::fromBytes(QByteArray bytes) {
    Value value;
    value.data_ = std::move(bytes);
    return value;
}

qint64 Value::toInt64() const {
    if (const auto* integer = std::get_if<qint64>(&data_))
        return *integer;
    const std::optional<double> number =
        kind() == Kind::Text ? formats::parseNumber(toString()) : toDouble();
    // A computed real is rounded, halves to even; a typed fraction is a mistake.
    if (!number || !(std::abs(*number) < 9e18) ||
        (kind() == Kind::Text && *number != std::trunc(*number)))
        refuse(*this, "un valor entero válido");
    return std::llrint(*number);
}

int Value::toInt() const {
    return narrowed<int>(*this);
}

double Value::toDouble() const {
    switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Integer: return double(std::get<qint64>(data_));
    case Kind::Real: return std::get<double>(data_);
    case Kind::DateTime: return std::get<DateTime>(data_).dayNumber();
    default:
        if (const auto number = formats::parseNumber(toString()))
            return *number;
        refuse(*this, "un valor numérico válido");
    }
}

DateTime Value::toDateTime() const {
    if (isNull())
        return {};
    if (const auto* date = std::get_if<DateTime>(&data_))
        return *date;
    if (const auto date = formats::parseDate(toString()))
        return *date;
    refuse(*this, "una fecha válida");
}

QString Value::toString() const {
    switch (kind()) {
    case Kind::Null: break;
    case Kind::Integer: return QString::number(std::get<qint64>(data_));
    case Kind::Real: return formats::number(std::get<double>(data_));
    case Kind::DateTime: return formats::dateTime(std::get<DateTime>(data_));
    case Kind::Text: return std::get<QString>(data_);
    case Kind::Bytes: return QString::fromUtf8(std::get<QByteArray>(data_));
    }
    return {};
}

QByteArray Value::toBytes() const {
    const auto* bytes = std::get_if<QByteArray>(&data_);
    return bytes ? *bytes : toString().toUtf8();
}

Value Value::convertedTo(Type type) const {
    const bool blank = kind() == Kind::Text && QStringView(toString()).trimmed().isEmpty();
    if (isNull() || (blank && !isText(type) && type != Type::Blob))
        return {};
    switch (type) {
    case Type::Text:
    case Type::Memo: return toString();
    case Type::Int16: return narrowed<qint16>(*this);
    case Type::Int32: return narrowed<qint32>(*this);
    case Type::Float: return toDouble();
    case Type::DateTime: return toDateTime();
    case Type::Blob: break;
    }
    return fromBytes(toBytes());
}

bool operator==(const Value& a, const Value& b) {
    if (a.kind() != b.kind() && a.isNumber() && b.isNumber())
        return a.toDouble() == b.toDouble();
    return a.data_ == b.data_;
}

}  // namespace pelvar
