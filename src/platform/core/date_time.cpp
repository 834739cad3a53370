#include "platform/core/date_time.h"

#include <chrono>

#include "platform/core/error.h"

namespace pelvar {
namespace {

constexpr qint64 kJulianDayZero = 2415019;
constexpr std::chrono::sys_days kDayZero = std::chrono::year(1899) / 12 / 30;

qint64 secondOfDay(qint64 seconds) {
    const qint64 rest = seconds % DateTime::kSecondsPerDay;
    return rest < 0 ? rest + DateTime::kSecondsPerDay : rest;
}

// The number written at that place, or -1. The caller has checked that the text is long enough.
inline int figuresAt(std::string_view text, size_t start, size_t count) {
    int number = 0;
    for (size_t i = start; i < start + count; ++i) {
        const unsigned figure = unsigned(text[i] - '0');
        if (figure > 9)
            return -1;
        number = number * 10 + int(figure);
    }
    return number;
}

}  // namespace

DateTime::DateTime(QDate date, QTime time) {
    if (!date.isValid() || !time.isValid())
        throw ConversionError("Argumento no válido para codificar la fecha");
    seconds_ =
        (date.toJulianDay() - kJulianDayZero) * kSecondsPerDay + time.msecsSinceStartOfDay() / 1000;
}

DateTime::DateTime(int year, int month, int day) : DateTime(QDate(year, month, day)) {}

// The one clock that the program reads. PELVAR_TODAY, a day as YYYY-MM-DD, moves it to that day
// with the time of day kept, so that tests, and a demo made for them, hold on any date.
DateTime DateTime::now() {
    const QDateTime now = QDateTime::currentDateTime();
    const DateTime result(now.date(), now.time());
    const QByteArray today = qgetenv("PELVAR_TODAY");
    if (today.isEmpty())
        return result;
    const std::optional<DateTime> day = fromIso(today.toStdString());
    if (!day || day->hasTime())
        throw ConversionError(
            QString("PELVAR_TODAY no es una fecha AAAA-MM-DD: %1").arg(QString::fromUtf8(today)));
    return fromSeconds(day->seconds() + secondOfDay(result.seconds()));
}

// Written by hand because a large query reads more than a million dates.
std::optional<DateTime> DateTime::fromIso(std::string_view text) {
    using namespace std::chrono;
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return {};
    const int y = figuresAt(text, 0, 4), m = figuresAt(text, 5, 2), d = figuresAt(text, 8, 2);
    if (y < 1 || m < 1 || d < 1)
        return {};
    const year_month_day date = std::chrono::year(y) / m / d;
    if (!date.ok())
        return {};
    const qint64 midnight = (sys_days(date) - kDayZero).count() * kSecondsPerDay;
    if (text.size() == 10)
        return fromSeconds(midnight);

    if (text.size() < 19 || text[13] != ':' || text[16] != ':')
        return {};
    const int h = figuresAt(text, 11, 2), n = figuresAt(text, 14, 2), s = figuresAt(text, 17, 2);
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59)
        return {};
    return fromSeconds(midnight + h * 3600 + n * 60 + s);
}

QDate DateTime::date() const {
    return QDate::fromJulianDay(kJulianDayZero +
                                (seconds_ - secondOfDay(seconds_)) / kSecondsPerDay);
}

QTime DateTime::time() const {
    return QTime::fromMSecsSinceStartOfDay(int(secondOfDay(seconds_)) * 1000);
}

QString DateTime::toIso() const {
    return date().toString(Qt::ISODate) + ' ' + time().toString(Qt::ISODate);
}

}  // namespace pelvar
