#include "plot/utc_time.h"

#include <chrono>
#include <cstdio>

namespace morvane {

namespace {

using namespace std::chrono;

// The value of `count` decimal digits at text[at], or -1 if one of them is no digit.
int Digits(std::string_view text, std::size_t at, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<std::int64_t> Instant(int y, int mo, int d, int h, int mi, int s) {
    if (y < 0 || mo < 0 || d < 0 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)},
                              day{static_cast<unsigned>(d)}};
    if (!date.ok())
        return std::nullopt;
    return sys_days{date}.time_since_epoch().count() * std::int64_t{86400} + h * 3600 + mi * 60 + s;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::optional<std::int64_t> ParseRecordTime(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' ||
        (text[10] != ' ' && text[10] != 'T') || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    return Instant(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2), Digits(text, 11, 2),
                   Digits(text, 14, 2), Digits(text, 17, 2));
}

std::optional<std::int64_t> ParseUtcText(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (text.ends_with(" UTC")) {
        text.remove_suffix(4);
    } else if (text.ends_with('Z')) {
        text.remove_suffix(1);
    }
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    if (text.size() == 10)
        return Instant(y, mo, d, 0, 0, 0);
    if (text[10] != ' ' && text[10] != 'T')
        return std::nullopt;
    if (text.size() == 16 && text[13] == ':')
        return Instant(y, mo, d, Digits(text, 11, 2), Digits(text, 14, 2), 0);
    if (text.size() == 19)
        return ParseRecordTime(text);
    return std::nullopt;
}

UtcParts SplitUtc(std::int64_t seconds) {
    const sys_seconds instant{std::chrono::seconds{seconds}};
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
    const int yearPart = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const year_month_day first{
        year{yearPart}, month{static_cast<unsigned>(monthIndex - yearPart * 12 + 1)}, day{1}};
    return (sys_days{first}.time_since_epoch().count() + d - 1) * std::int64_t{86400} + h * 3600 +
           mi * 60 + s;
}

std::string UtcText(std::int64_t seconds) {
    const UtcParts p = SplitUtc(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day,
                  p.hour, p.minute, p.second);
    return text;
}

}  // namespace morvane
