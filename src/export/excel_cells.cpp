/*
 * Decides how a field appears in a workbook: its number format, its column width, and its value
 * either typed or as text. isWholeNumber is consulted by the format, the width and the text alike,
 * so that a code stored as a real looks the same in each. typedValue reads the current row, and
 * textOf returns a function that does so at every call.
 */
#include "export/excel_cells.h"

#include "platform/core/formats.h"
#include "platform/core/text.h"
#include "platform/office/xlsx_writer.h"

namespace pelvar::excel {
namespace {

constexpr int kLongestMemo = 30000;
constexpr char kShortTime[] = "hh:mm";

// Identity numbers are stored as reals, but have neither thousands nor decimals.
bool isWholeNumber(const Field& field) {
    const QString label = asciiUpper(field.label());
    // Besides integer types, certain field names and labels count as whole, whatever type they are
    // stored in.
    return isInteger(field.type()) || field.isNamed("COD_EMPL") || field.isNamed("COD_RESP") ||
           field.isNamed("COD_FREP") || label.contains(u"IDENTIFICACIÓN") ||
           label.contains(u"IDENTIFICACION");
}

// Turns a display format into a workbook pattern: "dd/mm/yyyy hh:nn ampm" becomes "dd/mm/yyyy
// hh:mm AM/PM". Replacing n by m keeps the length, so the marker position found before it still
// holds. What follows the marker is dropped.
QString datePattern(const QString& format) {
    QString pattern = format.toLower();
    const qsizetype marker = pattern.indexOf(pattern.contains("ampm") ? "ampm" : "am/pm");
    pattern.replace('n', 'm');  // a workbook tells minutes from months by their place
    return marker < 0 ? pattern : pattern.left(marker).trimmed() + " AM/PM";
}

Value dateText(DateTime date, const QString& format) {
    // A date not later than the default one gives an empty cell. Otherwise the field's own format
    // wins; without one, the time is added only when there is one, and a value before day 1 shows
    // its time alone.
    if (date <= DateTime())
        return {};
    if (!format.isEmpty())
        return formats::date(date, format);
    if (!date.hasTime())
        return formats::date(date);
    const QString time = date.time().toString(kShortTime);
    return date.dayNumber() < 1 ? time : formats::date(date) + ' ' + time;
}

}  // namespace

QString formatOf(const Field& field) {
    const QString own = field.displayFormat().trimmed();
    if (isText(field.type()))
        return "@";
    if (field.type() == Type::DateTime) {
        const QString time = field.asDate().hasTime() ? QString(' ') + kShortTime : QString();
        return datePattern(own.isEmpty() ? formats::shortDate() + time : own);
    }
    // Tested before money and the general pattern, so that an identity number stored as a real
    // gets "0" and not "#,##0.00".
    if (isWholeNumber(field))
        return own.isEmpty() ? "0" : own;
    if (field.isMoney())
        return XlsxWriter::moneyPattern();
    return own.isEmpty() ? "#,##0.00" : own;
}

int widthOf(const Field& field) {
    constexpr int kWide = 30, kWidest = 255, kNumber = 12, kAmountOrMoment = 17;
    // A text of size 20 needs 21, which then competes with the label and the minimum of 12. Size
    // 40 gives 41 directly, whatever the label. Size 255 gives 256, over the widest, and falls
    // back to 30.
    const int dataSize = field.type() == Type::Text ? field.size() + 1 : 0;
    if (dataSize > kWide)
        return dataSize > kWidest ? kWide : dataSize;
    if (field.type() == Type::Memo)
        return kWide;
    // A number or date that does not fit its column shows as "###".
    const bool isLong = field.isMoney() || (field.type() == Type::Float && !isWholeNumber(field)) ||
                        (field.type() == Type::DateTime && field.asDate().hasTime());
    return std::max({dataSize, isLong ? kAmountOrMoment : kNumber, int(field.label().size()) + 2});
}

Value typedValue(const Field& field) {
    Value value = field.value();
    // Applies to every text value, not only memos. The cut comes before the trim, so spaces left
    // at the cut go as well.
    if (value.kind() == Value::Kind::Text)
        return value.toString().left(kLongestMemo).trimmed();
    return value;
}

Cell textOf(const Field& field) {
    const bool whole = isWholeNumber(field);
    // The function holds a reference to the field, which must outlive it. The whole-number test
    // and the display format are fixed here once, while the value is read at each call.
    return [&field, whole, own = field.displayFormat().trimmed()]() -> Value {
        const Value value = typedValue(field);
        if (value.kind() == Value::Kind::DateTime)
            return dateText(value.toDateTime(), own);
        if (!value.isNumber())
            return value;
        // Money uses the common money format even when the field has one of its own; whole numbers
        // are kept out of this and use their own format or plain digits.
        if (!whole && field.isMoney())
            return formats::money(value.toDouble());
        if (!own.isEmpty())
            return formats::number(value.toDouble(), own);
        return whole ? value.toString() : formats::number(value.toDouble(), "###0.00");
    };
}

}  // namespace pelvar::excel
