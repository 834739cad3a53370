/*
 * Checks the basic value layer: day numbers, numbers and dates as Colombian text, conversions,
 * comma-separated lists and event hooks. Text that cannot be parsed comes back as an empty
 * optional, while a refused Value conversion throws and its message is caught through errorOf. The
 * tests share no state, so their order does not matter.
 */
#include "platform/core/event.h"
#include "platform/core/formats.h"
#include "platform/core/text.h"
#include "support/testing.h"

namespace pelvar {
namespace {

using test::errorOf;

TEST(DateTime, CountsDaysFromTheEndOf1899) {
    // 1 January 1900 is day 2, which puts day 0 on 30 December 1899. The time of day is the
    // fraction, so 18:00 adds 0.75.
    EXPECT_EQ(DateTime(1900, 1, 1).dayNumber(), 2);
    EXPECT_EQ(DateTime::fromIso("2024-02-29 18:00:00")->dayNumber(), 45351.75);
    // Dates before day 0 have negative day numbers, where the time fraction is easily applied in
    // the wrong direction, so this round trip goes down to the second.
    EXPECT_EQ(DateTime::fromIso("1850-06-01 01:02:03")->toIso(), "1850-06-01 01:02:03");
    EXPECT_EQ(DateTime::fromIso("2024-12-31 23:59:59")->toIso(), "2024-12-31 23:59:59");
    for (const char* wrong :
         {"2023-02-29", "2024-13-01", "2024-01-01 24:00:00", "2024-01-01 23:60:00",
          "2024-01-01 23:59:60", "2024-01-01 -1:00:00", "15/03/2024", ""})
        EXPECT_FALSE(DateTime::fromIso(wrong)) << wrong;
}

TEST(Formats, ReadsNumbersAsAColombianClerkTypesThem) {
    // A lone point followed by three digits marks thousands, so "1.500" is 1500, but "0.500" stays
    // a half because no thousands group starts with a single zero.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"7,5", 7.5}, {"7.5", 7.5},  {"1.500", 1500}, {"$ 1.500.000,25", 1500000.25},
        {"-3", -3},   {"0.500", .5}, {"1,2,3", {}},   {"1e5", {}},
        {"", {}}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(formats::parseNumber(text), expected) << text;
}

TEST(Formats, WritesNumbers) {
    EXPECT_EQ(formats::number(1012345678), "1012345678");
    EXPECT_EQ(formats::number(0.1 + 0.2), "0,3");
    // The pattern takes a comma for thousands and a point for decimals, though the output swaps
    // them. Below, a negative that rounds to zero loses its sign.
    EXPECT_EQ(formats::number(-1234.5, "#,###.##"), "-1.234,5");
    EXPECT_EQ(formats::number(-0.001, "0.00"), "0,00");
    EXPECT_EQ(formats::money(2500000), "$ 2.500.000,00");
}

TEST(Formats, ReadsDatesInThePatternsOrder) {
    EXPECT_EQ(formats::parseDate("3/4/2024"), DateTime(2024, 4, 3));
    EXPECT_EQ(formats::parseDate("3/4/2024", "mm/dd/yyyy"), DateTime(2024, 3, 4));
    EXPECT_EQ(formats::parseDate("20240403", "yyyymmdd"), DateTime(2024, 4, 3));
    // ISO text is read without naming its pattern, even with a one-digit hour.
    EXPECT_EQ(formats::parseDate("2024-04-03 8:30")->toIso(), "2024-04-03 08:30:00");
    for (const char* wrong : {"31/04/2024", "1/1/202", "dd/MM/yyyy"})
        EXPECT_FALSE(formats::parseDate(wrong)) << wrong;
}

TEST(Value, RefusesWhatATypeCannotHold) {
    EXPECT_EQ(errorOf([] { Value(40000).convertedTo(Type::Int16); }),
              "40000 está fuera del rango permitido (-32768 a 32767)");
    EXPECT_EQ(errorOf([] { Value("2,5").convertedTo(Type::Int32); }),
              "'2,5' no es un valor entero válido");
    EXPECT_TRUE(Value(" ").convertedTo(Type::DateTime).isNull());
    // A real number gives up its fraction here, whereas the text "2,5" above is refused.
    EXPECT_EQ(Value(2.5).toInt(), 2);
}

TEST(Text, CommaTextKeepsQuotedItemsWhole) {
    const QStringList items{"1", "Café \"La 14\", S.A.", "", "x", ""};
    EXPECT_EQ(splitCommaText(joinCommaText(items)), items);
    EXPECT_EQ(splitCommaText("a b, c"), QStringList({"a", "b", "c"}));
    // The emoji is two UTF-16 units but must become one question mark, not two.
    EXPECT_EQ(toWindows1252(u"ñ€Ÿ😀"), QByteArray("\xF1\x80\x9F?"));
}

TEST(Event, HooksRunAroundTheChainAndEndWithTheirOwner) {
    QString order;
    Event<> event;
    event.add([&] { order += 'b'; });
    {
        const QObject owner;
        event.addFirst(&owner, [&] { order += 'a'; });
        event.add(&owner, [&] { order += 'c'; });
        // The first call appends "abc". Leaving the block destroys owner and with it two hooks, so
        // the later call adds just "b".
        event();
    }
    event();
    EXPECT_EQ(order, "abcb");
}

}  // namespace
}  // namespace pelvar
