/*
 * Checks the UTC time functions. ParseRecordTime takes only the full date and time a record
 * carries. ParseUtcText also takes typed forms with spaces around them, a T, a trailing Z or UTC,
 * and no seconds or no time of day. SplitUtc and JoinUtc convert between seconds and calendar
 * parts, and they carry over months and days that are out of range.
 */
#include <gtest/gtest.h>

#include "plot/utc_time.h"

namespace morvane {
namespace {

TEST(UtcTime, RecordTimesAreWholeCalendarTimes) {
    // Expected seconds from Python's calendar.timegm.
    const std::pair<const char*, std::int64_t> readable[] = {
        {"2018-01-14 21:18:20", 1515964700},   {"1970-01-01 00:00:00", 0},
        {"2026-11-28 09:41:23", 1795858883},   {"2000-02-29 23:59:59", 951868799},
        {"9999-12-31 23:59:59", 253402300799}, {"0001-01-01 00:00:00", -62135596800},
        {"2026-11-28T09:41:23", 1795858883},
    };
    // Each time must parse to its seconds and be written back the same way, with a space in place
    // of a T.
    for (const auto& [text, seconds] : readable) {
        const auto parsed = ParseRecordTime(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, seconds) << text;
        EXPECT_EQ(UtcText(seconds), std::string(text).replace(10, 1, " "));
    }
    // Rejected are missing parts, impossible dates such as 2018-02-30 and 2019-02-29, hour 24,
    // minute or second 60, other separators, a letter O in the year, a fraction and a leading
    // space.
    for (const char* text :
         {"", "2018-01-14", "2018-01-14 21:18", "2018-01-14 21:18:2", "2018-02-30 00:00:00",
          "2019-02-29 12:00:00", "2018-13-01 00:00:00", "2018-00-10 00:00:00",
          "2018-01-14 24:00:00", "2018-01-14 23:60:00", "2018-01-14 23:59:60",
          "2018/01/14 21:18:20", "2018-01-14 21-18-20", "2O18-01-14 21:18:20",
          "2018-01-14 21:18:20.5", " 2018-01-14 21:18:2"}) {
        EXPECT_FALSE(ParseRecordTime(text)) << text;
    }
}

TEST(UtcTime, TypedTimesMayLeaveOutSecondsAndTimeOfDay) {
    const std::pair<const char*, std::int64_t> readable[] = {
        {"2026-11-28 09:41:23", 1795858883},
        {"  2026-11-28T09:41:23Z ", 1795858883},
        {"2026-11-28 09:41:23 UTC", 1795858883},
        {"2026-11-28 09:41", 1795858860},
        {"2026-11-28", 1795824000},
    };
    for (const auto& [text, seconds] : readable) {
        const auto parsed = ParseUtcText(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, seconds) << text;
    }
    // Rejected are a bare number, a one-digit hour, an hour alone, 2026-11-31, day-first order, a
    // zone other than UTC and a stray letter as separator.
    for (const char* text : {"", "42", "2026-11-28 9:41", "2026-11-28 09", "2026-11-31",
                             "28.11.2026", "2026-11-28 09:41:23 CET", "2026-11-28x09:41"}) {
        EXPECT_FALSE(ParseUtcText(text)) << text;
    }
}

TEST(UtcTime, CalendarPiecesAndMonthsThatRunOver) {
    const UtcParts p = SplitUtc(951868799);
    EXPECT_EQ(p.year, 2000);
    EXPECT_EQ(p.month, 2);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 23);
    EXPECT_EQ(p.minute, 59);
    EXPECT_EQ(p.second, 59);
    // Month 13 runs into January of the next year, day 0 into the last day of the month before,
    // and month 0 into December of the year before.
    EXPECT_EQ(JoinUtc(2026, 13, 1), JoinUtc(2027, 1, 1));
    EXPECT_EQ(JoinUtc(2026, 3, 0), JoinUtc(2026, 2, 28));
    EXPECT_EQ(JoinUtc(2026, 0, 1), JoinUtc(2025, 12, 1));
    // One second before 1970 is 1969-12-31 23:59:59, so negative seconds are split downwards.
    EXPECT_EQ(SplitUtc(-1).year, 1969);
    EXPECT_EQ(SplitUtc(-1).second, 59);
}

}  // namespace
}  // namespace morvane
