#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// An instant as microseconds since 1970-01-01 00:00:00 UTC.
using UtcMicroseconds = std::int64_t;

constexpr UtcMicroseconds kMicrosecondsPerSecond = 1'000'000;

// One calendar for every reception time: the proleptic Gregorian one, of the years 0001..9999
// only. Year 0 is refused like any other year outside that range: Qt's dates, Python's datetime
// and most tools that read the exports have no year 0, so a stamp of it is no time.

// A reception time as records carry it and SatNOGS DB's CSV export writes it:
// "YYYY-MM-DD hh:mm:ss" in UTC, exactly 19 characters ("T" may stand for the space), a real
// date of the years 0001..9999 and a time of day with seconds 0..59. No value otherwise.
std::optional<UtcMicroseconds> ReadReceptionTime(std::string_view text);

// ISO 8601 as web services write UTC times: "2021-01-05T22:28:09Z", with or without a fraction
// of a second (".123456"; digits past the microsecond are cut off). The zone is "Z", an offset
// ("+00:00", "+0200", "-05") that is taken off, or none, which is read as UTC.
std::optional<UtcMicroseconds> ReadIsoUtcTime(std::string_view text);

// A time the user typed, in seconds since 1970-01-01 00:00:00 UTC: "YYYY-MM-DD",
// "YYYY-MM-DD hh:mm" or "YYYY-MM-DD hh:mm:ss", with a space or 'T' between date and time, and
// optionally "Z" or " UTC" after it; surrounding blanks are ignored. The same dates as
// ReadReceptionTime; no value for anything else.
std::optional<std::int64_t> ParseUtcText(std::string_view text);

// "YYYY-MM-DD hh:mm:ss" of the second the instant falls in; false outside the years 1..9999.
bool FormatReceptionTime(UtcMicroseconds instant, char (&text)[19]);

// The same of a whole second since 1970, as a string; empty outside the years 1..9999.
std::string UtcText(std::int64_t seconds);

// The calendar date and time of day of an instant in seconds, and back, for any year; JoinUtc
// lets months and days run over (month 13 is January of the next year), which stepping through
// calendar ticks relies on.
struct UtcParts {
    int year, month, day, hour, minute, second;
};
UtcParts SplitUtc(std::int64_t seconds);
// The proleptic Gregorian calendar's rules; month 1..12.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
std::int64_t JoinUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace morvane
