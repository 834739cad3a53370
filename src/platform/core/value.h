// One value of a field, a parameter or a server call, and the types that columns have.
#pragma once

#include <QByteArray>
#include <QString>
#include <concepts>
#include <variant>
#include <vector>

#include "platform/core/date_time.h"

namespace pelvar {

enum class Type : quint8 { Text, Memo, Int16, Int32, Float, DateTime, Blob };

constexpr bool isText(Type type) {
    return type == Type::Text || type == Type::Memo;
}
constexpr bool isInteger(Type type) {
    return type == Type::Int16 || type == Type::Int32;
}
constexpr bool isNumber(Type type) {
    return isInteger(type) || type == Type::Float;
}

class Value {
public:
    // In the order of the alternatives of the variant.
    enum class Kind : quint8 { Null, Integer, Real, DateTime, Text, Bytes };

    Value() = default;
    Value(std::integral auto number) : data_(qint64(number)) {}  // a Boolean is 0 or 1
    Value(double number) : data_(number) {}
    Value(DateTime date) : data_(date) {}
    Value(QString text) : data_(std::move(text)) {}
    Value(const char* text) : data_(QString::fromUtf8(text)) {}
    static Value fromBytes(QByteArray bytes);

    Kind kind() const { return Kind(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Real; }

    // Null reads as zero, day zero or empty. Texts are read and written in the user's formats;
    // one that is no number or no date throws ConversionError.
    qint64 toInt64() const;
    int toInt() const;
    double toDouble() const;
    bool toBool() const { return toInt64() != 0; }
    DateTime toDateTime() const;
    QString toString() const;
    QByteArray toBytes() const;

    // As a column of that type would hold it; an empty text is null for a number or a date.
    // Throws ConversionError for what the type cannot hold.
    Value convertedTo(Type type) const;

    // Numbers compare by value whatever their kind; otherwise kinds must agree.
    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, qint64, double, DateTime, QString, QByteArray> data_;
};

using ValueList = std::vector<Value>;

}  // namespace pelvar
