/*
 * Reads and writes UTC times as counts since 1970, all through one 19-character "YYYY-MM-DD
 * hh:mm:ss" core. ReadDateAndTime checks that layout and the calendar, then turns the fields into
 * a count with DaysFromCivil. ReadReceptionTime, ReadIsoUtcTime and ParseUtcText each cut or
 * complete their input to that core first; the ISO reader then adds a fraction and takes off an
 * offset. FormatReceptionTime goes the other way through SplitUtc, which uses std::chrono's
 * calendar, and ReadIsoUtcTime also calls it to refuse a shifted time outside the years 1..9999.
 * JoinUtc folds the month into the year before calling DaysFromCivil.
 */
#include "core/utc_time.h"

#include <chrono>
#include <cstdint>

namespace morvane {

namespace {

using namespace std::chrono;

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number of `count` digits at `at`, or -1 where one of them is no digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    // Checked before any character is read, so a text too short gives -1 like a non-digit; every
    // caller's range check then refuses -1.
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!IsDigit(text[i]))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil): written
// out, since a load reads a million times and std::chrono's calendar types cost several times
// more per date here.
std::int64_t DaysFromCivil(int y, int month, int d) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day is the last day of the year. Example 2000-03-01: era 5, yearOfEra 0, dayOfYear 0,
    // dayOfEra 0, so 5 * 146097 - 719468 = 11017 days.
    y -= month <= 2;
    // Floor division for negative years; an era is a 400-year cycle of 146097 days.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + d - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return std::int64_t{era} * 146097 + dayOfEra - 719468;
}

// The first 19 characters "YYYY-MM-DD?hh:mm:ss", the separator being a space or "T".
std::optional<UtcMicroseconds> ReadDateAndTime(std::string_view text) {
    // Only the separators are checked here; anything past the 19th character is left for the
    // caller.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[13] != ':' ||
        text[16] != ':' || (text[10] != ' ' && text[10] != 'T'))
        return std::nullopt;
    const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    const int h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    // The || stops at the first failure, so DaysInMonth is only reached once mo is known to be
    // 1..12. A -1 from Digits fails every lower bound, and a second of 60 is refused.
    if (y < kFirstYear || y > kLastYear || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) ||
        h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    // With the year at most 9999 this is about 3e11 seconds, so the microsecond product stays well
    // inside int64.
    const std::int64_t sinceEpoch = DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
    return sinceEpoch * kMicrosecondsPerSecond;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void PutDigits(char* at, unsigned value, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

bool IsLeapYear(int y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

int DaysInMonth(int y, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(y) ? 29 : kDays[month - 1];
}

std::optional<UtcMicroseconds> ReadReceptionTime(std::string_view text) {
    // Exactly 19, so a fraction or a zone after the seconds is refused here, unlike in
    // ReadIsoUtcTime.
    if (text.size() != 19)
        return std::nullopt;
    return ReadDateAndTime(text);
}

std::optional<UtcMicroseconds> ReadIsoUtcTime(std::string_view text) {
    std::optional<UtcMicroseconds> instant = ReadDateAndTime(text);
    if (!instant)
        return std::nullopt;
    std::size_t at = 19;
    // Digits past the sixth are read but not added, so they are cut off rather than rounded; fewer
    // digits are scaled up afterwards, so ".5" becomes 500000 microseconds.
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        ++at;
        const std::size_t digitsStart = at;
        UtcMicroseconds fraction = 0;
        while (at < text.size() && IsDigit(text[at])) {
            if (at - digitsStart < 6)
                fraction = fraction * 10 + (text[at] - '0');
            ++at;
        }
        // A point or comma with no digit after it is refused.
        if (at == digitsStart)
            return std::nullopt;
        for (std::size_t kept = at - digitsStart; kept < 6; ++kept)
            fraction *= 10;
        *instant += fraction;
    }
    const std::string_view zone = text.substr(at);
    if (zone.empty() || zone == "Z" || zone == "z")
        return instant;
    if (zone[0] != '+' && zone[0] != '-')
        return std::nullopt;
    // The -1 stays when the zone's length matches none of the three forms, so the check below
    // refuses it.
    int offsetHours = -1;
    int offsetMinutes = 0;
    if (zone.size() == 3) {  // +hh
        offsetHours = Digits(zone, 1, 2);
    } else if (zone.size() == 5) {  // +hhmm
        offsetHours = Digits(zone, 1, 2);
        offsetMinutes = Digits(zone, 3, 2);
    } else if (zone.size() == 6 && zone[3] == ':') {  // +hh:mm
        offsetHours = Digits(zone, 1, 2);
        offsetMinutes = Digits(zone, 4, 2);
    }
    if (offsetHours < 0 || offsetHours > 23 || offsetMinutes < 0 || offsetMinutes > 59)
        return std::nullopt;
    const UtcMicroseconds offset =
        (offsetHours * 3600LL + offsetMinutes * 60LL) * kMicrosecondsPerSecond;
    // Local time minus the offset east of UTC is UTC.
    const UtcMicroseconds utc = zone[0] == '+' ? *instant - offset : *instant + offset;
    // The formatted text is thrown away; only the range check matters. Example:
    // "2021-01-05T22:28:09+02:00" loses 7200 s and gives 20:28:09 UTC.
    char formatted[19];
    if (!FormatReceptionTime(utc, formatted))
        return std::nullopt;  // the offset took it out of the years 1..9999
    return utc;
}

std::optional<std::int64_t> ParseUtcText(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // Blanks go first, then at most one of " UTC" or "Z".
    if (text.ends_with(" UTC")) {
        text.remove_suffix(4);
    } else if (text.ends_with('Z')) {
        text.remove_suffix(1);
    }
    // The parts left out are the start of the day or of the minute.
    char full[19];
    constexpr std::string_view kMidnight = " 00:00:00";
    // The length picks the form: 10 is a date, 16 adds hours and minutes, 19 adds seconds. The
    // missing part is filled with zeros, so "2026-11-28 14:05" gets ":00" (kMidnight from its
    // sixth character on), and ReadDateAndTime checks all three forms alike.
    if (text.size() == 10) {
        text.copy(full, 10);
        kMidnight.copy(full + 10, kMidnight.size());
    } else if (text.size() == 16) {
        text.copy(full, 16);
        kMidnight.substr(6).copy(full + 16, 3);
    } else if (text.size() == 19) {
        text.copy(full, 19);
    } else {
        return std::nullopt;
    }
    const auto instant = ReadDateAndTime({full, sizeof full});
    if (!instant)
        return std::nullopt;
    // The instant was made from whole seconds, so this division is exact.
    return *instant / kMicrosecondsPerSecond;
}

bool FormatReceptionTime(UtcMicroseconds instant, char (&text)[19]) {
    // 0001-01-01 00:00:00 and 10000-01-01 00:00:00.
    constexpr UtcMicroseconds kFirst = -62135596800LL * kMicrosecondsPerSecond;
    constexpr UtcMicroseconds kPastLast = 253402300800LL * kMicrosecondsPerSecond;
    // The range is checked first, so the year always fits four digits and every unsigned cast
    // below sees a value that is not negative.
    if (instant < kFirst || instant >= kPastLast)
        return false;
    // floor rather than truncation, so an instant a fraction of a second before 1970 gives
    // 1969-12-31 23:59:59.
    const UtcParts p = SplitUtc(
        floor<seconds>(sys_time<microseconds>{microseconds{instant}}).time_since_epoch().count());
    PutDigits(text, static_cast<unsigned>(p.year), 4);
    text[4] = '-';
    PutDigits(text + 5, static_cast<unsigned>(p.month), 2);
    text[7] = '-';
    PutDigits(text + 8, static_cast<unsigned>(p.day), 2);
    text[10] = ' ';
    PutDigits(text + 11, static_cast<unsigned>(p.hour), 2);
    text[13] = ':';
    PutDigits(text + 14, static_cast<unsigned>(p.minute), 2);
    text[16] = ':';
    PutDigits(text + 17, static_cast<unsigned>(p.second), 2);
    return true;
}

std::string UtcText(std::int64_t seconds) {
    constexpr std::int64_t kLimit = INT64_MAX / kMicrosecondsPerSecond;
    char text[19];
    // kLimit keeps seconds * kMicrosecondsPerSecond from overflowing before FormatReceptionTime
    // checks the range; the || skips the product when the limit fails.
    if (seconds < -kLimit || seconds > kLimit ||
        !FormatReceptionTime(seconds * kMicrosecondsPerSecond, text))
        return {};
    return {text, sizeof text};
}

UtcParts SplitUtc(std::int64_t secondsSinceEpoch) {
    const sys_seconds instant{seconds{secondsSinceEpoch}};
    // Flooring to whole days makes a negative count land in the day it falls in, with a second of
    // the day from 0 to 86399.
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
    // Floor division of the month count, so months below 1 borrow from earlier years. Example: y
    // 2026, mo 13 gives 24324, so the year is 2027 and the month 1.
    const int yearPart = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const int month = monthIndex - yearPart * 12 + 1;
    // The day is added as a count to the first of the month, so it needs no range check of its
    // own.
    return (DaysFromCivil(yearPart, month, 1) + d - 1) * std::int64_t{86400} + h * 3600 + mi * 60 +
           s;
}

}  // namespace morvane
