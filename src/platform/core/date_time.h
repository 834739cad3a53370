// A calendar date with a time of day, to the second and without a time zone.
#pragma once

#include <QDateTime>
#include <compare>
#include <optional>
#include <string_view>

namespace pelvar {

class DateTime {
public:
    static constexpr qint64 kSecondsPerDay = 86400;

    // Day zero, 30 December 1899, which is also what an empty date reads as.
    constexpr DateTime() = default;
    DateTime(QDate date, QTime time = QTime(0, 0));
    // Throws ConversionError for a day that the calendar does not have.
    DateTime(int year, int month, int day);

    static DateTime now();
    static DateTime today() { return now().withoutTime(); }
    static constexpr DateTime fromSeconds(qint64 seconds) {
        DateTime result;
        result.seconds_ = seconds;
        return result;
    }
    // Reads "YYYY-MM-DD" with an optional " HH:MM:SS".
    static std::optional<DateTime> fromIso(std::string_view text);

    constexpr qint64 seconds() const { return seconds_; }
    // Days since day zero; the fraction is the time of day.
    constexpr double dayNumber() const { return double(seconds_) / kSecondsPerDay; }

    QDate date() const;
    QTime time() const;
    int year() const { return date().year(); }
    int month() const { return date().month(); }
    int day() const { return date().day(); }
    bool hasTime() const { return seconds_ % kSecondsPerDay != 0; }
    DateTime withoutTime() const { return date(); }
    constexpr DateTime addDays(qint64 days) const {
        return fromSeconds(seconds_ + days * kSecondsPerDay);
    }

    // "YYYY-MM-DD HH:MM:SS"
    QString toIso() const;

    friend constexpr auto operator<=>(DateTime, DateTime) = default;

private:
    qint64 seconds_ = 0;
};

}  // namespace pelvar
