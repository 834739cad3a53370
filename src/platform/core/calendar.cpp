/*
 * Works out dates by whole months and counts days between them. Month and year steps go through
 * CodificarFechaAjustada, which clips the day, and the month-end functions build on those steps.
 * Day counts are either actual or, through commercialDays, based on months of 30 days.
 */
#include "platform/core/calendar.h"

#include <cctype>

#include "platform/core/error.h"

namespace pelvar {
namespace {

constexpr int kFebruary = 2;

// From the last day of one February to the eve of the last day of another is whole years.
bool spansFebruaryEnds(DateTime start, DateTime end) {
    return start.month() == kFebruary && end.month() == kFebruary && start == UltimoDiaMes(start) &&
           end.addDays(1) == UltimoDiaMes(end);
}

int commercialDays(DateTime start, DateTime end) {
    // From 29 February 2020 to 27 February 2021 is whole years: both days become 30, giving 360 +
    // 30 - 30 = 360. Otherwise 1 is added to count both ends, so 1 to 31 January gives 30 - 1 + 1
    // = 30.
    const bool wholeYears = spansFebruaryEnds(start, end);
    int firstDay = start.day();
    int lastDay = end.day() + (wholeYears ? 1 : 0);
    if (wholeYears || start.month() != kFebruary)
        AjustarDiaComercial(start.year(), start.month(), firstDay);
    AjustarDiaComercial(end.year(), end.month(), lastDay);
    return 360 * (end.year() - start.year()) + 30 * (end.month() - start.month()) + lastDay -
           firstDay + (wholeYears ? 0 : 1);
}

}  // namespace

bool EsAnoBisiesto(int year) {
    return QDate::isLeapYear(year);
}

void AjustarDiaComercial(int year, int month, int& day) {
    if (day == (month != kFebruary ? 31 : EsAnoBisiesto(year) ? 29 : 28))
        day = 30;
}

DateTime CodificarFechaAjustada(int year, int month, int day) {
    // Month 13 becomes January of the next year and month 0 December of the one before. Day 31 in
    // February 2023 becomes 28, but a day above 31 is passed on unclipped, so that DateTime
    // throws.
    const QDate first = QDate(year, 1, 1).addMonths(month - 1);
    return {first.year(), first.month(), day > 31 ? day : std::min(day, first.daysInMonth())};
}

DateTime SumaAFecha(DateTime date, int amount, char unit, bool addOneDayFirst) {
    if (addOneDayFirst)
        date = date.addDays(1);
    switch (std::toupper(unit)) {
    case 'D': return date.addDays(amount);
    case 'S': return date.addDays(7 * amount);
    case 'M': return CodificarFechaAjustada(date.year(), date.month() + amount, date.day());
    case 'A':
    case 'Y': return CodificarFechaAjustada(date.year() + amount, date.month(), date.day());
    default: throw Error("Unidad de Tiempo inválida para la función SumaAFecha");
    }
}

int AnoDeFecha(DateTime date) {
    return date.year();
}

int MesDeFecha(DateTime date) {
    return date.month();
}

int DiaDeFecha(DateTime date) {
    return date.day();
}

DateTime PrimerDiaMes(DateTime date) {
    return {date.year(), date.month(), 1};
}

DateTime UltimoDiaMes(DateTime date) {
    return PrimerDiaMes(SumaAFecha(date, 1, 'M')).addDays(-1);
}

int DiasEntreFechas(char mode, DateTime start, DateTime end) {
    // The order of the dates does not matter here, and part days are dropped before the 1 is
    // added.
    if (mode == 'A')
        return int(std::abs(end.seconds() - start.seconds()) / DateTime::kSecondsPerDay) + 1;
    return mode == 'C' ? commercialDays(start, end) : 0;
}

}  // namespace pelvar
