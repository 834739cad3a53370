#include "platform/report/document.h"

#include "platform/core/formats.h"

namespace pelvar::report {

QString Cell::text() const {
    return formatted(value, style->format);
}

QString formatted(const Value& value, const QString& format) {
    if (value.kind() == Value::Kind::Bytes)
        return {};
    const bool isMoney = format == QLatin1String(kMoneyFormat);
    const bool isNumberPattern = format.contains('0') || format.contains('#');
    if (value.isNumber() && isMoney)
        return formats::money(value.toDouble());
    if (value.isNumber() && isNumberPattern)
        return formats::number(value.toDouble(), format);
    if (value.kind() == Value::Kind::DateTime && !format.isEmpty() && !isMoney && !isNumberPattern)
        return formats::date(value.toDateTime(), format);
    return value.toString();
}

}  // namespace pelvar::report
