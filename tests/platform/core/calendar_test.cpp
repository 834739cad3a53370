/*
 * Checks date stepping by a unit letter and day counting between two dates, each with a table of
 * cases run through one loop.
 */
#include "platform/core/calendar.h"

#include "support/testing.h"

namespace pelvar {
namespace {

TEST(Calendar, StepsClipAtTheEndOfTheMonth) {
    // 'A' and 'Y' both step years, 'S' steps weeks, and 'm' works like 'M'. Four years from 29
    // February 2096 clip to the 28th because 2100 is no leap year.
    const struct {
        DateTime from;
        int amount;
        char unit;
        DateTime expected;
    } cases[] = {
        {{2023, 1, 31}, 1, 'M', {2023, 2, 28}},    {{2024, 1, 31}, 1, 'M', {2024, 2, 29}},
        {{2024, 2, 29}, 1, 'A', {2025, 2, 28}},    {{2024, 1, 15}, -1, 'm', {2023, 12, 15}},
        {{2024, 1, 15}, -14, 'M', {2022, 11, 15}}, {{2023, 5, 1}, 2, 'S', {2023, 5, 15}},
        {{2096, 2, 29}, 4, 'Y', {2100, 2, 28}},    {{1996, 2, 29}, 4, 'A', {2000, 2, 29}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SumaAFecha(c.from, c.amount, c.unit), c.expected);
    EXPECT_EQ(test::errorOf([] { SumaAFecha({}, 1, 'X'); }),
              "Unidad de Tiempo inválida para la función SumaAFecha");
}

TEST(Calendar, CountsActualAndCommercialDays) {
    // Both ends count, so a date against itself gives 1. Mode 'C' has 30-day months: 31 January to
    // 28 February 2023 gives 31 because an end on February's last day counts as the 30th, but a
    // start on 28 February stays 28, giving 33 up to 31 March. A lower-case 'c' yields 0.
    const struct {
        char mode;
        DateTime start, end;
        int expected;
    } cases[] = {
        {'A', {2023, 3, 1}, {2023, 3, 1}, 1},       {'A', {2024, 3, 1}, {2024, 2, 1}, 30},
        {'A', {1901, 1, 1}, {2000, 12, 31}, 36525}, {'C', {1901, 1, 1}, {2000, 12, 31}, 36000},
        {'C', {2023, 1, 1}, {2023, 12, 31}, 360},   {'C', {2022, 2, 28}, {2023, 2, 27}, 360},
        {'C', {2023, 2, 28}, {2023, 3, 31}, 33},    {'C', {2023, 3, 1}, {2024, 2, 28}, 358},
        {'C', {2023, 1, 31}, {2023, 2, 28}, 31},    {'c', {2023, 1, 1}, {2023, 1, 2}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiasEntreFechas(c.mode, c.start, c.end), c.expected) << c.mode;
}

}  // namespace
}  // namespace pelvar
