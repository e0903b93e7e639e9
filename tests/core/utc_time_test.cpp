/*
 * Checks the UTC helpers: ReadReceptionTime parses strict 19-character reception times into
 * microseconds, ReadIsoUtcTime adds zones and fractions, FormatReceptionTime writes instants back,
 * and UtcText, ParseUtcText, SplitUtc and JoinUtc work in whole seconds. All of them cover only
 * the years 1 to 9999. NameTable, which numbers names, and StationTable, which holds per-record
 * station notes, are tested here as well.
 */
#include "core/utc_time.h"

#include <gtest/gtest.h>

#include "core/name_table.h"
#include "core/station_table.h"

namespace morvane {
namespace {

// FormatReceptionTime fills exactly 19 characters with no terminator, so the string is built with
// an explicit length; a false return means the instant cannot be written and shows as "none".
std::string Formatted(UtcMicroseconds instant) {
    char text[19];
    return FormatReceptionTime(instant, text) ? std::string(text, 19) : "none";
}

TEST(UtcTime, ReceptionTimesAndIsoTimes) {
    constexpr UtcMicroseconds k2021 = 1609885689LL * kMicrosecondsPerSecond;  // 2021-01-05 22:28:09
    EXPECT_EQ(ReadReceptionTime("2021-01-05 22:28:09"), k2021);
    EXPECT_EQ(ReadReceptionTime("2021-01-05T22:28:09"), k2021);
    EXPECT_EQ(ReadReceptionTime("1970-01-01 00:00:00"), 0);
    // One second before the epoch is negative, not wrapped.
    EXPECT_EQ(ReadReceptionTime("1969-12-31 23:59:59"), -kMicrosecondsPerSecond);
    // Rejected: a short seconds field, any zone suffix, month 13, a leap day in a common year,
    // minute or second 60, the year 0, other separators, a letter or sign in a digit field, and
    // the empty string.
    for (const char* bad :
         {"2021-01-05 22:28:0", "2021-01-05 22:28:09Z", "2021-13-05 22:28:09",
          "2021-02-29 00:00:00", "2021-01-05 22:60:09", "2021-01-05 22:28:60",
          "0000-01-01 00:00:00", "0000-03-01 12:00:00", "2021/01/05 22:28:09",
          "2021-01-05_22:28:09", "202a-01-05 22:28:09", "", "2021-01-05 +2:28:09"}) {
        EXPECT_FALSE(ReadReceptionTime(bad)) << bad;
    }
    EXPECT_TRUE(ReadReceptionTime("2024-02-29 23:59:59"));

    struct Iso {
        const char* text;
        std::optional<UtcMicroseconds> instant;
    };
    // A zone offset is subtracted to reach UTC, so 23:28:09+01:00 is 22:28:09Z, and no zone means
    // UTC. Fractions take a dot or comma and keep six digits, so ,123456789 adds 123456 µs. The
    // offset hour needs two digits and its minutes must stay under 60, a dot needs digits after
    // it, and an instant that leaves the years 1 to 9999 once shifted is rejected.
    const Iso isos[] = {
        {"2021-01-05T22:28:09Z", k2021},
        {"2021-01-05T22:28:09z", k2021},
        {"2021-01-05T22:28:09", k2021},
        {"2021-01-05 22:28:09Z", k2021},
        {"2021-01-05T22:28:09.5Z", k2021 + 500000},
        {"2021-01-05T22:28:09,123456789Z", k2021 + 123456},
        {"2021-01-05T23:28:09+01:00", k2021},
        {"2021-01-05T23:28:09+0100", k2021},
        {"2021-01-05T21:28:09-01", k2021},
        {"2021-01-05T22:28:09+00:00", k2021},
        {"2021-01-05T22:28:09.Z", std::nullopt},
        {"2021-01-05T22:28:09+1:00", std::nullopt},
        {"2021-01-05T22:28:09+01:60", std::nullopt},
        {"2021-01-05T22:28:09 Z", std::nullopt},
        {"2021-01-05T22:28", std::nullopt},
        {"0001-01-01T00:30:00+01:00", std::nullopt},  // before the year 1
        {"9999-12-31T23:30:00-01:00", std::nullopt},  // after 9999
    };
    for (const Iso& iso : isos)
        EXPECT_EQ(ReadIsoUtcTime(iso.text), iso.instant) << iso.text;

    // Formatting drops microseconds rather than rounding, and −1 µs lands in the last second
    // before the epoch.
    EXPECT_EQ(Formatted(k2021 + 999999), "2021-01-05 22:28:09");
    EXPECT_EQ(Formatted(-1), "1969-12-31 23:59:59");
    EXPECT_EQ(Formatted(*ReadReceptionTime("0001-01-01 00:00:00")), "0001-01-01 00:00:00");
    EXPECT_EQ(Formatted(*ReadReceptionTime("9999-12-31 23:59:59") + 999999), "9999-12-31 23:59:59");
    // One second past the last second of 9999 cannot be written, nor can the int64 extremes.
    EXPECT_EQ(Formatted(*ReadReceptionTime("9999-12-31 23:59:59") + kMicrosecondsPerSecond),
              "none");
    EXPECT_EQ(Formatted(INT64_MIN), "none");
    EXPECT_EQ(Formatted(INT64_MAX), "none");
}

// Each time must parse to its seconds, and UtcText must print those seconds back with a space in
// place of any T.
TEST(UtcTime, RecordTimesAreWholeCalendarTimes) {
    // Expected seconds from Python's calendar.timegm.
    const std::pair<const char*, std::int64_t> readable[] = {
        {"2018-01-14 21:18:20", 1515964700},   {"1970-01-01 00:00:00", 0},
        {"2026-11-28 09:41:23", 1795858883},   {"2000-02-29 23:59:59", 951868799},
        {"9999-12-31 23:59:59", 253402300799}, {"0001-01-01 00:00:00", -62135596800},
        {"2026-11-28T09:41:23", 1795858883},
    };
    for (const auto& [text, seconds] : readable) {
        const auto parsed = ReadReceptionTime(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, seconds * kMicrosecondsPerSecond) << text;
        EXPECT_EQ(UtcText(seconds), std::string(text).replace(10, 1, " "));
    }
    // Rejected: missing parts, impossible days and times, hour 24, other separators, a letter O
    // for a zero, fractional seconds and a leading space.
    for (const char* text :
         {"", "2018-01-14", "2018-01-14 21:18", "2018-01-14 21:18:2", "2018-02-30 00:00:00",
          "2019-02-29 12:00:00", "2018-13-01 00:00:00", "2018-00-10 00:00:00",
          "2018-01-14 24:00:00", "2018-01-14 23:60:00", "2018-01-14 23:59:60",
          "2018/01/14 21:18:20", "2018-01-14 21-18-20", "2O18-01-14 21:18:20",
          "2018-01-14 21:18:20.5", " 2018-01-14 21:18:2"}) {
        EXPECT_FALSE(ReadReceptionTime(text)) << text;
    }
}

// ParseUtcText is looser than ReadReceptionTime: it trims spaces, accepts a trailing Z or " UTC",
// and takes missing seconds or time of day as zero, so "09:41" gives 23 seconds less than
// "09:41:23".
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
    // Still rejected: a one-digit hour, an hour alone, a day past the month's end, other orders,
    // other zone names and the year 0.
    for (const char* text :
         {"", "42", "2026-11-28 9:41", "2026-11-28 09", "2026-11-31", "28.11.2026",
          "2026-11-28 09:41:23 CET", "2026-11-28x09:41", "0000-03-01", "0000-03-01 12:00"}) {
        EXPECT_FALSE(ParseUtcText(text)) << text;
    }
}

TEST(UtcTime, CalendarPiecesAndMonthsThatRunOver) {
    // 951868799 is the last second of a leap day, split into its calendar parts.
    const UtcParts p = SplitUtc(951868799);
    EXPECT_EQ(p.year, 2000);
    EXPECT_EQ(p.month, 2);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 23);
    EXPECT_EQ(p.minute, 59);
    EXPECT_EQ(p.second, 59);
    // JoinUtc carries out-of-range parts over: month 13 is the next year's January, day 0 the last
    // day of the previous month, month 0 the previous year's December.
    EXPECT_EQ(JoinUtc(2026, 13, 1), JoinUtc(2027, 1, 1));
    EXPECT_EQ(JoinUtc(2026, 3, 0), JoinUtc(2026, 2, 28));
    EXPECT_EQ(JoinUtc(2026, 0, 1), JoinUtc(2025, 12, 1));
    // Negative seconds split downward, so −1 is the last second of 1969.
    EXPECT_EQ(SplitUtc(-1).year, 1969);
    EXPECT_EQ(SplitUtc(-1).second, 59);
    EXPECT_EQ(UtcText(-62135596801), "");  // the last second of the year 0
    EXPECT_EQ(UtcText(253402300800), "");  // 10000-01-01
}

// Ids are handed out from 0 in first-seen order, and a name seen again keeps its id across the
// table's growth; the second round must get the same ids back.
TEST(NameTable, EachNameOnceNumberedInOrderThroughManyGrowths) {
    NameTable names;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 5000; ++i)
            EXPECT_EQ(names.Id("station-" + std::to_string(i)), static_cast<std::uint32_t>(i));
    }
    // The empty string is a name like any other and gets the next id.
    EXPECT_EQ(names.Id(""), 5000u);
    EXPECT_EQ(names.Size(), 5001u);
    EXPECT_EQ(names.Name(4999), "station-4999");
    EXPECT_EQ(names.Name(5000), "");
    // Clear forgets every name, and numbering starts over at 0.
    names.Clear();
    EXPECT_EQ(names.Size(), 0u);
    EXPECT_EQ(names.Id("station-4999"), 0u);
}

// Notes are kept per kind and record number; Of finds nothing for a record or kind never noted,
// and a noted entry keeps its station count and its observers in the order given until Clear.
TEST(StationTable, NotesByKindAndRecordUntilCleared) {
    StationTable table;
    const std::string_view both[] = {"DL4PD-JN58td", "M0XYZ"};
    table.Note(BeaconKind::Eps, 2, 3, both);
    table.Note(BeaconKind::Uhf, 1, 1, {});
    EXPECT_FALSE(table.Of(BeaconKind::Eps, 1));
    EXPECT_FALSE(table.Of(BeaconKind::Eps, 3));
    EXPECT_FALSE(table.Of(BeaconKind::Uhf, 2));
    const auto eps = table.Of(BeaconKind::Eps, 2);
    ASSERT_TRUE(eps);
    EXPECT_EQ(eps->stations, 3);
    EXPECT_EQ(eps->observers, (std::vector<std::string_view>{"DL4PD-JN58td", "M0XYZ"}));
    EXPECT_EQ(table.Of(BeaconKind::Uhf, 1)->stations, 1);
    EXPECT_TRUE(table.Of(BeaconKind::Uhf, 1)->observers.empty());
    table.Clear();
    EXPECT_FALSE(table.Of(BeaconKind::Eps, 2));
}

}  // namespace
}  // namespace morvane
