/*
 * Checks the value texts against fixed expected strings. Each number is formatted under a
 * point-decimal locale and a comma-decimal locale, so the separator is checked along with the
 * digits. The cases cover general and fixed-decimal numbers, the per-channel rules and chart
 * titles. They also cover conversion of Unix seconds to a UTC date-time, its text, and the
 * shortening of texts to a width given by a fitting predicate.
 */
#include "texts/value_text.h"
#include "core/channel_catalogue.h"
#include "texts/channel_texts.h"

#include <cmath>

#include <gtest/gtest.h>

namespace morvane {
namespace {

// US English writes the decimal separator as a point.
const QLocale kPoint(QLocale::English, QLocale::UnitedStates);
// German writes the decimal separator as a comma, so each case shows the locale's separator
// replacing the point.
const QLocale kComma(QLocale::German, QLocale::Germany);

// One value with its expected text under each of the two locales.
struct TextCase {
    double value;
    const char* point;
    const char* comma;
};

TEST(ValueText, GeneralText) {
    // General form keeps up to 15 significant digits and drops trailing zeros. The exponent form
    // starts at 1e15 (exponent 15) and below 1e-4, so 999999999999999 and 0.0001 stay fixed. The
    // 15-digit rounding hides binary error: 0.1 + 0.2 is 0.30000000000000004, whose 15-digit form
    // 0.300000000000000 prints as "0.3".
    const TextCase cases[] = {
        {117, "117", "117"},
        {-40.5, "-40.5", "-40,5"},
        {3 * 0.95, "2.85", "2,85"},
        {4294967295.0, "4294967295", "4294967295"},
        {0, "0", "0"},
        {95.0, "95", "95"},
        {1e15, "1E+15", "1E+15"},
        {999999999999999.0, "999999999999999", "999999999999999"},
        {1.5e-5, "1.5E-05", "1,5E-05"},
        {0.0001, "0.0001", "0,0001"},
        {-1.25e20, "-1.25E+20", "-1,25E+20"},
        {1e100, "1E+100", "1E+100"},
        {0.1 + 0.2, "0.3", "0,3"},
        {6424.67, "6424.67", "6424,67"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(GeneralNumberText(c.value, kPoint), c.point) << c.value;
        EXPECT_EQ(GeneralNumberText(c.value, kComma), c.comma) << c.value;
    }
}

TEST(ValueText, OneAndTwoDecimalsRoundHalvesAwayFromZero) {
    // Halves are judged on the 15-digit form, not the binary value. For example, 0.15 is stored
    // just below 0.15, but its 15-digit form 0.150000000000000 rounds to "0.2". A result that
    // rounds to zero loses its minus sign, as -0.04 shows.
    const TextCase oneDecimal[] = {
        {2.46, "2.5", "2,5"},    {-3.25, "-3.3", "-3,3"}, {0.25, "0.3", "0,3"},
        {0.15, "0.2", "0,2"},    {20, "20.0", "20,0"},    {0.04, "0.0", "0,0"},
        {-0.04, "0.0", "0,0"},   {9.96, "10.0", "10,0"},  {0.05, "0.1", "0,1"},
        {-0.05, "-0.1", "-0,1"}, {1e-20, "0.0", "0,0"},
    };
    for (const TextCase& c : oneDecimal) {
        EXPECT_EQ(FixedDecimalsText(c.value, 1, kPoint), c.point) << c.value;
        EXPECT_EQ(FixedDecimalsText(c.value, 1, kComma), c.comma) << c.value;
    }
    // 1e16 is whole but not below 1e15, so it takes the digit path, which appends zeros past the
    // 15 significant digits. 2.675, stored as 2.67499999..., rounds up to "2.68" via its 15-digit
    // form 2.67500000000000.
    const TextCase twoDecimals[] = {
        {0.456, "0.46", "0,46"},
        {2, "2.00", "2,00"},
        {-9.5, "-9.50", "-9,50"},
        {1515964510, "1515964510.00", "1515964510,00"},
        {0.125, "0.13", "0,13"},
        {-143.925, "-143.93", "-143,93"},
        {1e16, "10000000000000000.00", "10000000000000000,00"},
        {-0.004, "0.00", "0,00"},
        {2.675, "2.68", "2,68"},
    };
    for (const TextCase& c : twoDecimals) {
        EXPECT_EQ(FixedDecimalsText(c.value, 2, kPoint), c.point) << c.value;
        EXPECT_EQ(FixedDecimalsText(c.value, 2, kComma), c.comma) << c.value;
    }
}

// The cases expect channels 21 and 55 to give True/False, 49 hex, 41 and 42 one decimal, and 0 and
// 56 the general form. NaN gives "n/a" whatever the rule. -0.5 is nonzero and so "True".
TEST(ValueText, ChannelRules) {
    struct Case {
        int channel;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {21, 0, "False"},          {21, 1, "True"},           {21, 255, "True"},
        {55, 0, "False"},          {55, -0.5, "True"},        {49, 0, "0x0"},
        {49, 10, "0xA"},           {49, 171, "0xAB"},         {49, 255, "0xFF"},
        {41, 2.46, "2.5"},         {42, 20, "20.0"},          {0, 1515964510, "1515964510"},
        {41, std::nan(""), "n/a"}, {42, std::nan(""), "n/a"}, {56, -32768, "-32768"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChannelValueText(c.channel, c.value, kPoint), c.text) << c.channel;
    }
    // The locale reaches the channel rule, so the comma appears here too.
    EXPECT_EQ(ChannelValueText(41, -3.25, kComma), "-3,3");
}

// Channel 45's unit is a single space, which still earns the parentheses. Channels 37 and 56 have
// an empty unit and get none.
TEST(ValueText, ChartTitles) {
    EXPECT_EQ(ChannelChartTitle(42), "SNS #2 Temp (C)");
    EXPECT_EQ(ChannelChartTitle(45), "Target Pow Level ( )");
    EXPECT_EQ(ChannelChartTitle(37), "3V3 SNS");
    EXPECT_EQ(ChannelChartTitle(19), "Total Uptime (s)");
    EXPECT_EQ(ChannelChartTitle(56), "Internal Temp");
}

// 2147483647 and 4294967295 are the largest signed and unsigned 32-bit counts; both lie within the
// accepted range. NaN and 1e300 fall outside it and give no value.
TEST(ValueText, UnixSecondsToDate) {
    const QLocale c = QLocale::c();
    const auto hour = UnixSecondsToDate(3600);
    ASSERT_TRUE(hour);
    EXPECT_EQ(hour->date(), QDate(1970, 1, 1));
    EXPECT_EQ(hour->time(), QTime(1, 0));
    EXPECT_EQ(UnixSecondsToDate(86400)->date(), QDate(1970, 1, 2));
    EXPECT_EQ(UnixSecondsToDate(2147483647)->date(), QDate(2038, 1, 19));
    EXPECT_EQ(UnixSecondsToDate(4294967295.0)->date(), QDate(2106, 2, 7));
    EXPECT_FALSE(UnixSecondsToDate(std::nan("")));
    EXPECT_FALSE(UnixSecondsToDate(1e300));

    // A time of exactly midnight shows the date alone.
    EXPECT_EQ(DateTimeText(UnixSecondsToDate(0), kPoint),
              kPoint.toString(QDate(1970, 1, 1), QLocale::ShortFormat));
    EXPECT_EQ(DateTimeText(UnixSecondsToDate(86400), kComma), "02.01.70");
    EXPECT_EQ(DateTimeText(UnixSecondsToDate(3600), kComma), "01.01.70 01:00:00");
    // 3600 + 13*3600 + 5 seconds is 14:00:05 UTC, which the English long format writes as 2:00:05
    // in 12-hour form. The zone field must be absent.
    const QString english = DateTimeText(UnixSecondsToDate(3600 + 13 * 3600 + 5), kPoint);
    EXPECT_TRUE(english.startsWith("1/1/70 2:00:05")) << english.toStdString();
    EXPECT_FALSE(english.contains("UTC"));
    EXPECT_EQ(DateTimeText(std::nullopt, c), "");
}

// A box that holds `width` characters.
TextFits Holds(int width) {
    // Counts UTF-16 code units, so the one-character ellipsis counts as one.
    return [width](const QString& text) { return text.size() <= width; };
}

// For example, at width 6, "1.36999999999998" rounded to four places is "1.3700", which fits the
// width but keeps only five significant digits. The number is refused and cut instead. At width 7,
// five places give "1.37000".
TEST(ValueText, ShortenedToTheDigitsThatFit) {
    struct Case {
        const char* exact;
        const char* point;
        int width;
        const char* shown;
    };
    const Case cases[] = {
        {"1.36999999999998", ".", 16, "1.36999999999998"},  // fits: whole
        {"1.36999999999998", ".", 10, "1.37000000"},
        {"1.36999999999998", ".", 7, "1.37000"},
        {"1.36999999999998", ".", 6, "1.369\u2026"},  // six digits do not fit: cut
        {"-1.36999999999998", ".", 8, "-1.37000"},
        {"1,23456789", ",", 8, "1,234568"},  // the locale's decimal comma
        {"9.9999996", ".", 7, "10.0000"},    // the carry grows the integer part
        {"-9.9999996", ".", 8, "-10.0000"},
        {"0.000123456789012", ".", 11, "0.000123457"},
        {"123456.789", ".", 8, "123456.8"},
        {"123456.789", ".", 6, "123457"},
        {"1234567.89", ".", 6, "12345\u2026"},  // the integer part alone is too wide
        {"1.23456789012345E-05", ".", 12, "1.234568E-05"},
        {"-9.99999999E+20", ".", 12, "-1.00000E+21"},  // carried into the exponent
        {"9.9999999E-05", ".", 11, "1.00000E-04"},
        {"1515964510", ".", 8, "1515964\u2026"},                // an integer cannot shorten
        {"0.1234567", ".", 6, "0.123\u2026"},                   // fewer than six digits would fit
        {"13.01.2018 21:15:10", ".", 12, "13.01.2018 \u2026"},  // a text
        {"True", ".", 4, "True"},
        {"1.5", ".", 2, "1\u2026"},
        {"123", ".", 0, "\u2026"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortenedValueText(QString::fromUtf8(c.exact), QString::fromLatin1(c.point),
                                     Holds(c.width)),
                  QString::fromUtf8(c.shown))
            << c.exact << " in " << c.width;
    }
}

// At width 10, "#543287" plus the ellipsis is 8 characters and fits. At width 5, the record number
// itself is cut to "#543" plus the ellipsis.
TEST(ValueText, ShortenedCounterKeepsTheRecordNumber) {
    const QString counter = QStringLiteral("#543287 / 1000000");
    EXPECT_EQ(ShortenedCounterText(counter, Holds(17)), counter);
    EXPECT_EQ(ShortenedCounterText(counter, Holds(10)), QStringLiteral("#543287") + kOverflowMark);
    EXPECT_EQ(ShortenedCounterText(counter, Holds(5)), QStringLiteral("#543") + kOverflowMark);
}

}  // namespace
}  // namespace morvane
