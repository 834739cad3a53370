#include "platform/dataset/field.h"

#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/core/text.h"
#include "platform/dataset/data_set.h"

namespace pelvar {

Field::Field(DataSet& dataSet, const Column& column)
    : dataSet_(dataSet),
      name_(column.name),
      label_(column.label ? column.label : column.name),
      type_(column.type),
      flags_(column.flags),
      size_(column.size) {}

bool Field::isNamed(const QString& name) const {
    return sameName(name_, name);
}

bool Field::canModify() const {
    return isData() && !(flags_ & ReadOnly) && dataSet_.canModify();
}

void Field::setFlag(FieldFlag flag, bool on) {
    const unsigned flags = on ? flags_ | flag : flags_ & ~flag;
    if (std::exchange(flags_, flags) != flags)
        dataSet_.notify(DataEvent::LayoutChanged);
}

void Field::setLabel(const QString& label) {
    if (std::exchange(label_, label) != label)
        dataSet_.notify(DataEvent::LayoutChanged);
}

Value Field::value() const {
    return dataSet_.read(*this);
}

QString Field::displayText() const {
    const Value shown = value();
    if (shown.isNull())
        return {};
    if (type_ == Type::Blob)
        return "(binario)";
    if (!displayFormat_.isEmpty() && type_ == Type::DateTime)
        return formats::date(shown.toDateTime(), displayFormat_);
    if (!displayFormat_.isEmpty() && isNumber(type_))
        return formats::number(shown.toDouble(), displayFormat_);
    return isMoney() ? formats::money(shown.toDouble()) : shown.toString();
}

QString Field::editText() const {
    const Value edited = value();
    return isMoney() && !edited.isNull() ? formats::number(edited.toDouble(), "0.00")
                                         : edited.toString();
}

void Field::set(const Value& value) {
    dataSet_.write(*this, fitted(value));
}

Value Field::fitted(const Value& value) const {
    Value converted;
    try {
        converted = value.convertedTo(type_);
    } catch (const ConversionError& error) {
        throw ConversionError(error.message() + " para el campo '" + label_ + '\'');
    }
    if (isData() && type_ == Type::Text && size() > 0 && converted.toString().size() > size())
        throw DatabaseError(
            QString("El campo '%1' admite como máximo %2 caracteres").arg(label_).arg(size()));
    return converted;
}

void Field::focusControl() {
    dataSet_.notify(DataEvent::FocusControl, this);
}

}  // namespace pelvar
