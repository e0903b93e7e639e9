/*
 * Converts between UTC texts and seconds since 1970-01-01 00:00:00 UTC. Parsing first checks the
 * separators at fixed positions, then reads each field with Digits. Digits gives -1 for a field
 * with a non-digit, and Instant rejects it together with any impossible date or time before
 * DaysFromCivil counts the days. SplitUtc goes the other way through std::chrono's calendar types,
 * and UtcText formats its parts. JoinUtc normalises months that run over, so callers can step by
 * calendar units.
 */
#include "plot/utc_time.h"

#include <chrono>
#include <cstdio>

namespace morvane {

namespace {

using namespace std::chrono;

// The value of `count` decimal digits at text[at], or -1 if one of them is no digit.
int Digits(std::string_view text, std::size_t at, int count) {
    // The caller must make sure text holds at + count characters; both parsers check the length
    // before they read fields.
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9')
            return -1;
        // Example: "2026" builds 2, 20, 202, then 2026.
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsLeapYear(int y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

int DaysInMonth(int y, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be within 1..12, or kDays is indexed out of range; Instant checks
    // this before it calls here.
    return month == 2 && IsLeapYear(y) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil): written
// out, since a load reads a million times and std::chrono's calendar types cost several times
// more per date here.
std::int64_t DaysFromCivil(int y, int month, int d) {
    // The year is counted from March, so the leap day falls last and January and February belong
    // to the year before. Trace for 1970-01-01: y becomes 1969, era 4, yearOfEra 369, dayOfYear
    // 306, dayOfEra 135080; 4 * 146097 + 135080 - 719468 = 0.
    y -= month <= 2;
    // Floor division, so a negative shifted year lands in the era before; y is -1 only for January
    // or February of year 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + d - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return std::int64_t{era} * 146097 + dayOfEra - 719468;
}

std::optional<std::int64_t> Instant(int y, int mo, int d, int h, int mi, int s) {
    // The order matters: the month is checked before DaysInMonth indexes its table. A -1 from
    // Digits fails one of the lower bounds, and a bad year fails y < 0.
    if (y < 0 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 ||
        mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    // Whole days are turned into seconds in 64 bits; the time of day is at most 86399 and fits in
    // int.
    return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::optional<std::int64_t> ParseRecordTime(std::string_view text) {
    // Every separator sits at a fixed position, so a short field or a missing leading zero fails
    // here before any digits are read.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' ||
        (text[10] != ' ' && text[10] != 'T') || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    // Any field that held a non-digit arrives here as -1 and is rejected by Instant.
    return Instant(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2), Digits(text, 11, 2),
                   Digits(text, 14, 2), Digits(text, 17, 2));
}

std::optional<std::int64_t> ParseUtcText(std::string_view text) {
    // Blanks are trimmed before the suffix test, so "2026-01-02 UTC " still loses its " UTC".
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // At most one suffix is removed, and " UTC" is tested before "Z".
    if (text.ends_with(" UTC")) {
        text.remove_suffix(4);
    } else if (text.ends_with('Z')) {
        text.remove_suffix(1);
    }
    // The length is checked before Digits reads characters 0 to 9.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    // The date fields are read before the form is known; a -1 only matters once Instant receives
    // it.
    const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    if (text.size() == 10)
        return Instant(y, mo, d, 0, 0, 0);
    if (text[10] != ' ' && text[10] != 'T')
        return std::nullopt;
    // The 16-character form "YYYY-MM-DD hh:mm" gets zero seconds; ':' at position 13 is the only
    // extra separator it needs.
    if (text.size() == 16 && text[13] == ':')
        return Instant(y, mo, d, Digits(text, 11, 2), Digits(text, 14, 2), 0);
    if (text.size() == 19)
        return ParseRecordTime(text);
    return std::nullopt;
}

UtcParts SplitUtc(std::int64_t seconds) {
    const sys_seconds instant{std::chrono::seconds{seconds}};
    // floor rounds toward the earlier day, so a negative instant keeps a non-negative second of
    // the day. Example: -1 gives 1969-12-31 with secondOfDay 86399, that is 23:59:59.
    const sys_days dayStart = floor<days>(instant);
    const year_month_day date{dayStart};
    const auto secondOfDay = static_cast<int>((instant - dayStart).count());
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            secondOfDay / 3600,
            secondOfDay / 60 % 60,
            secondOfDay % 60};
}

std::int64_t JoinUtc(int y, int mo, int d, int h, int mi, int s) {
    // Months and days may run over: 2026-13-01 is 2027-01-01, day 0 the last of the month before.
    const int monthIndex = y * 12 + (mo - 1);
    // Floor division by 12 for negative month indices. Example: monthIndex -1 gives yearPart -1
    // and month 12.
    const int yearPart = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    // Example: 2026-13 gives monthIndex 24324, yearPart 2027 and month 24324 - 24324 + 1 = 1.
    const year_month_day first{
        year{yearPart}, month{static_cast<unsigned>(monthIndex - yearPart * 12 + 1)}, day{1}};
    // The days are added to the first of the month, so d - 1 = -1 reaches the day before. Hours,
    // minutes and seconds that run over carry into the total the same way.
    return (sys_days{first}.time_since_epoch().count() + d - 1) * std::int64_t{86400} + h * 3600 +
           mi * 60 + s;
}

std::string UtcText(std::int64_t seconds) {
    const UtcParts p = SplitUtc(seconds);
    // 32 bytes hold the 19 characters, and also the wider years that %04d prints without cutting
    // them.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day,
                  p.hour, p.minute, p.second);
    return text;
}

}  // namespace morvane
