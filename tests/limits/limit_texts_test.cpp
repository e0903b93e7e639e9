/*
 * Checks the display texts that the limit checks produce: status and search messages, limits and
 * per-channel summaries formatted in a given locale, and the one-line outcome of reading a limits
 * file.
 */
#include "limits/limit_texts.h"

#include <cmath>

#include <gtest/gtest.h>

namespace morvane {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(LimitTexts, StatusAndJumpTexts) {
    // The noun is singular when the count is 1.
    EXPECT_EQ(OutOfLimitsText(3, 17), "3 channels out of limits in record 17");
    EXPECT_EQ(OutOfLimitsText(1, 2), "1 channel out of limits in record 2");
    // Direction 1 reads "after" and -1 reads "before". Yellow searches describe "out of limits"
    // and Red searches describe "a red value".
    EXPECT_EQ(NoRecordFoundText(1, LimitLevel::Yellow, 5),
              "no record out of limits after record 5");
    EXPECT_EQ(NoRecordFoundText(-1, LimitLevel::Red, 5),
              "no record with a red value before record 5");
}

TEST(LimitTexts, LimitsAndTheLoadInTheLocale) {
    const QLocale c(QLocale::C);
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(LimitsText({-20, -10, 40.5, 50}, c),
              "red below -20, yellow below -10, yellow above 40.5, red above 50");
    // Infinite bounds are left out, and the German locale writes 40.5 with a decimal comma.
    EXPECT_EQ(LimitsText({-kInf, -10, 40.5, kInf}, german), "yellow below -10, yellow above 40,5");
    EXPECT_EQ(LimitsText({}, c), "no bounds");

    ChannelStatistics s;
    s.count = 3;
    s.minimum = 6604;
    s.maximum = 8298;
    s.sum = 6604 + 8298 + 7000;
    // The mean is sum over count, 21902 / 3 = 7300.666…, shown with three decimals as 7300.667.
    EXPECT_EQ(ChannelSummaryText(30, s, std::nullopt, c),
              "over the load: min 6604, max 8298, mean 7300.667 (3 values)");
    // When limits are given they follow on a second line, in the same wording as LimitsText.
    EXPECT_EQ(ChannelSummaryText(30, s, ChannelLimits{6400, 6800, 8300, 8450}, german),
              "over the load: min 6604, max 8298, mean 7300,667 (3 values)\n"
              "limits: red below 6400, yellow below 6800, yellow above 8300, red above 8450");
    // Minimum and maximum as the sheet writes the channel's values.
    ChannelStatistics flags;
    flags.count = 1;
    flags.minimum = flags.maximum = flags.sum = 171;
    // Channel 49's minimum and maximum of 171 are written as 0xAB, the sheet's form for that
    // channel. The mean stays decimal, and a single value takes the singular.
    EXPECT_EQ(ChannelSummaryText(49, flags, std::nullopt, c),
              "over the load: min 0xAB, max 0xAB, mean 171 (1 value)");
    EXPECT_EQ(ChannelSummaryText(56, ChannelStatistics{}, std::nullopt, c),
              "over the load: no value");
}

TEST(LimitTexts, WhatReadingALimitsFileCameTo) {
    LimitsFileResult unreadable;
    unreadable.reason = "No such file or directory";
    // An unreadable file is reported with its path and the reason text.
    EXPECT_EQ(LimitsReadText("/x/limits.ini", unreadable),
              "Could not read /x/limits.ini: No such file or directory");

    LimitsFileResult good;
    good.read = true;
    good.parsed.limits[22] = ChannelLimits{};
    good.parsed.limits[30] = ChannelLimits{};
    // The text counts the channels that have limits, not the lines of the file.
    EXPECT_EQ(LimitsReadText("/x/limits.ini", good), "limits for 2 channels from /x/limits.ini");

    LimitsFileResult bad = good;
    bad.parsed.problems = {{"/x/limits.ini", 4, "unknown channel 'foo'"},
                           {"/x/limits.ini", 9, "no channel before '='"},
                           {"/x/limits.ini", 12, "no channel before '='"}};
    bad.parsed.problemCount = 3;
    // Only the first problem is spelled out. The rest appear as problemCount − 1, here 3 − 1 = 2.
    EXPECT_EQ(LimitsReadText("/x/limits.ini", bad),
              "/x/limits.ini:4: unknown channel 'foo' (and 2 more)");
}

}  // namespace
}  // namespace morvane
