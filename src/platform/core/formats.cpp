#include "platform/core/formats.h"

#include <QRegularExpression>
#include <cmath>

namespace pelvar::formats {
namespace {

constexpr char kDefaultDatePattern[] = "dd/MM/yyyy";

QString& storedDatePattern() {
    static QString pattern = kDefaultDatePattern;
    return pattern;
}

QString qtPattern(const QString& pattern) {
    return pattern.toLower().replace('m', 'M');
}

// A year of two figures lies within fifty years of today.
int fullYear(const QString& figures) {
    if (figures.size() > 2)
        return figures.toInt();
    const int earliest = DateTime::today().year() - 50;
    return earliest + (figures.toInt() - earliest % 100 + 100) % 100;
}

QDate parseDay(const QString& text, const QString& pattern) {
    static const QRegularExpression threeNumbers(R"(^(\d{1,4})[-/.](\d{1,2})[-/.](\d{1,4})$)");
    const auto match = threeNumbers.match(text);
    if (!match.hasMatch())
        return locale().toDate(text, qtPattern(pattern));

    const QString first = match.captured(1), second = match.captured(2), third = match.captured(3);
    if (first.size() == 4 || pattern.startsWith('y', Qt::CaseInsensitive))
        return {fullYear(first), second.toInt(), third.toInt()};
    if (third.size() == 3)
        return {};
    if (pattern.startsWith('m', Qt::CaseInsensitive))
        return {fullYear(third), first.toInt(), second.toInt()};
    return {fullYear(third), second.toInt(), first.toInt()};
}

// Codes are kept as reals, and an integer is written several times faster.
bool isWhole(double value) {
    return std::abs(value) < 1e15 && value == std::trunc(value);
}

QString withoutTrailingZeros(QString text, qsizetype keptDecimals) {
    const qsizetype point = text.indexOf('.');
    if (point < 0)
        return text;
    while (text.size() > point + 1 + keptDecimals && text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

}  // namespace

const QLocale& locale() {
    static const QLocale chosen = QLocale::system().language() == QLocale::C
                                      ? QLocale(QLocale::Spanish, QLocale::Colombia)
                                      : QLocale(QLocale::system().name());
    return chosen;
}

const QString& shortDate() {
    return storedDatePattern();
}

void setShortDate(const QString& pattern) {
    storedDatePattern() = pattern.trimmed().isEmpty() ? kDefaultDatePattern : pattern;
}

QChar dateSeparator() {
    const auto found = std::ranges::find_if(shortDate(), [](QChar c) { return !c.isLetter(); });
    return found == shortDate().end() ? '/' : *found;
}

QString date(DateTime value, const QString& pattern) {
    return locale().toString(value.date(), qtPattern(pattern));
}

QString dateTime(DateTime value) {
    return value.hasTime() ? date(value) + ' ' + value.time().toString(Qt::ISODate) : date(value);
}

std::optional<DateTime> parseDate(const QString& text, const QString& pattern) {
    static const QRegularExpression parts(R"(^(\S+)(?:\s+(\d{1,2}):(\d\d)(?::(\d\d))?)?$)");
    const auto match = parts.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    const QDate day = parseDay(match.captured(1), pattern);
    const QTime time(match.captured(2).toInt(), match.captured(3).toInt(),
                     match.captured(4).toInt());
    if (!day.isValid() || !time.isValid())
        return {};
    return DateTime(day, time);
}

QString plainNumber(double value) {
    if (isWhole(value))
        return QString::number(qint64(value));
    const QString text = QString::number(value, 'g', 15);
    if (!text.contains('e'))
        return text;
    return withoutTrailingZeros(QString::number(value, 'f', std::abs(value) < 1 ? 15 : 0), 0);
}

QString number(double value) {
    QString text = plainNumber(value);
    return isWhole(value) ? text : text.replace('.', locale().decimalPoint());
}

QString number(double value, const QString& pattern) {
    const QString wholePattern = pattern.section('.', 0, 0), decimals = pattern.section('.', 1);
    const int places = int(decimals.count('0') + decimals.count('#'));
    const QString text =
        withoutTrailingZeros(QString::number(std::abs(value), 'f', places), decimals.count('0'));

    QString result = text.section('.', 0, 0).rightJustified(wholePattern.count('0'), '0');
    if (wholePattern.contains(','))
        for (qsizetype at = result.size() - 3; at > 0; at -= 3)
            result.insert(at, locale().groupSeparator());
    if (text.contains('.'))
        result += locale().decimalPoint() + text.section('.', 1);
    return value < 0 && text.toDouble() != 0 ? '-' + result : result;
}

QString money(double value) {
    return "$ " + number(value, "#,##0.00");
}

std::optional<double> parseNumber(const QString& text) {
    static const QRegularExpression grouped(
        QString(R"(^[-+]?[1-9]\d{0,2}(%1\d{3})+(%2\d*)?$)")
            .arg(QRegularExpression::escape(locale().groupSeparator()),
                 QRegularExpression::escape(locale().decimalPoint())));
    static const QRegularExpression plain(R"(^[-+]?(\d+\.?\d*|\.\d+)$)");

    QString figures = text.trimmed();
    if (figures.startsWith('$'))
        figures = figures.mid(1).trimmed();
    if (grouped.match(figures).hasMatch())
        figures.remove(locale().groupSeparator());
    figures.replace(locale().decimalPoint(), ".");
    if (!plain.match(figures).hasMatch())
        return {};
    const double value = figures.toDouble();
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace pelvar::formats
