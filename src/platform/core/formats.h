// How numbers and dates are written for the user and read back from him.
#pragma once

#include <QLocale>
#include <optional>

#include "platform/core/date_time.h"

namespace pelvar::formats {

// The system's locale, or es_CO where the system gives none.
const QLocale& locale();

// The application-wide date pattern, "dd/MM/yyyy" until set. Letter case does not matter in a
// pattern: "mm" is the month.
const QString& shortDate();
void setShortDate(const QString& pattern);
QChar dateSeparator();

QString date(DateTime value, const QString& pattern = shortDate());
// The date, followed by the time of day when it has one.
QString dateTime(DateTime value);
// Reads a date in the pattern's order, or year first, with an optional time of day.
std::optional<DateTime> parseDate(const QString& text, const QString& pattern = shortDate());

// At most 15 significant figures, with no grouping and no exponent.
QString number(double value);
// The same with a decimal point, as SQL and files want it.
QString plainNumber(double value);
// By a pattern such as "#,###.##" or "0.00".
QString number(double value, const QString& pattern);
// Grouped, with the currency sign and two decimals.
QString money(double value);
// Reads the locale's form, grouped or not. A point that cannot be a group separator is decimal.
std::optional<double> parseNumber(const QString& text);

}  // namespace pelvar::formats
