/*
 * Checks the texts shown with a chart. StatisticsText writes the count, the missing count and the
 * values by the channel's ValueTextRule and locale. RoundedToSpread rounds a value to the spread.
 * UnreadableTimesNote counts records that have no readable time.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "sheet/chart_texts.h"

namespace morvane {
namespace {

// The C locale makes the decimal point a dot, whatever the system locale is.
const QLocale kC(QLocale::C);

TEST(ChartTexts, StatisticsLineByTheChannelsRule) {
    SeriesStatistics s;
    s.count = 34;
    s.missing = 2;
    s.min = 21.44;
    s.max = 33.654717;
    s.mean = 27.123456;
    s.standardDeviation = 3.14159;
    s.first = 33.654717;
    s.last = 21.44;
    // Min, max, first and last follow the rule, here one decimal, but mean and sd are rounded on
    // their own: 27.12 and 3.14 under both rules.
    EXPECT_EQ(StatisticsText(s, ValueTextRule::OneDecimal, kC).toStdString(),
              "n 34 (2 n/a)  min 21.4  max 33.7  mean 27.12  sd 3.14  first 33.7  last 21.4");
    EXPECT_EQ(StatisticsText(s, ValueTextRule::General, QLocale(QLocale::German)).toStdString(),
              "n 34 (2 n/a)  min 21,44  max 33,654717  mean 27,12  sd 3,14  first 33,654717  "
              "last 21,44");
    s.missing = 0;
    s.count = 1;
    s.min = s.max = s.mean = s.first = s.last = 171;
    s.standardDeviation = std::numeric_limits<double>::quiet_NaN();
    // With no missing values, the "(n/a)" part is left out. A NaN sd shows as "n/a", and the mean
    // 171 stays decimal even under the hex rule.
    EXPECT_EQ(StatisticsText(s, ValueTextRule::HexPrefixed, kC).toStdString(),
              "n 1  min 0xAB  max 0xAB  mean 171  sd n/a  first 0xAB  last 0xAB");
    SeriesStatistics none;
    none.missing = 5;
    // With no values, only the count and missing part is written.
    EXPECT_EQ(StatisticsText(none, ValueTextRule::General, kC).toStdString(), "n 0 (5 n/a)");
}

TEST(ChartTexts, MeansKeepThreeDigitsOfTheSpread) {
    const struct {
        double value, spread;
        const char* text;
    } cases[] = {
        {1515964830.42, 523, "1515964830"}, {14.5633, 30.12, "14.6"},
        {0.123456, 0.042, "0.1235"},        {7.25, 0, "7.25"},
        {2.5, std::nan(""), "2.5"},         {3, 100, "3"},
    };
    // A spread of 30.12 gives 14.6, and a spread of 0.042 gives 0.1235. A spread of 0 or NaN
    // leaves the value as it is.
    for (const auto& c : cases)
        EXPECT_EQ(RoundedToSpread(c.value, c.spread, kC).toStdString(), c.text) << c.value;
    EXPECT_EQ(UnreadableTimesNote(1).toStdString(), "1 record without a readable time not shown");
    EXPECT_EQ(UnreadableTimesNote(3).toStdString(), "3 records without a readable time not shown");
}

}  // namespace
}  // namespace morvane
