#include "core/utc_time.h"

#include <chrono>

namespace morvane {

namespace {

using namespace std::chrono;

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number of `count` digits at `at`, or -1 where one of them is no digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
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

// The first 19 characters "YYYY-MM-DD?hh:mm:ss", the separator being a space or "T".
std::optional<UtcMicroseconds> ReadDateAndTime(std::string_view text) {
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[13] != ':' ||
        text[16] != ':' || (text[10] != ' ' && text[10] != 'T'))
        return std::nullopt;
    const int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    const int h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (y < 1 || mo < 0 || d < 0 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)},
                              day{static_cast<unsigned>(d)}};
    if (!date.ok())
        return std::nullopt;
    const seconds sinceEpoch =
        sys_days{date}.time_since_epoch() + hours{h} + minutes{mi} + seconds{s};
    return duration_cast<microseconds>(sinceEpoch).count();
}

void PutDigits(char* at, unsigned value, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

std::optional<UtcMicroseconds> ReadReceptionTime(std::string_view text) {
    if (text.size() != 19)
        return std::nullopt;
    return ReadDateAndTime(text);
}

std::optional<UtcMicroseconds> ReadIsoUtcTime(std::string_view text) {
    std::optional<UtcMicroseconds> instant = ReadDateAndTime(text);
    if (!instant)
        return std::nullopt;
    std::size_t at = 19;
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        ++at;
        const std::size_t digitsStart = at;
        UtcMicroseconds fraction = 0;
        while (at < text.size() && IsDigit(text[at])) {
            if (at - digitsStart < 6)
                fraction = fraction * 10 + (text[at] - '0');
            ++at;
        }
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
    char formatted[19];
    if (!FormatReceptionTime(utc, formatted))
        return std::nullopt;  // the offset took it out of the years 1..9999
    return utc;
}

bool FormatReceptionTime(UtcMicroseconds instant, char (&text)[19]) {
    // 0001-01-01 00:00:00 and 10000-01-01 00:00:00.
    constexpr UtcMicroseconds kFirst = -62135596800LL * kMicrosecondsPerSecond;
    constexpr UtcMicroseconds kPastLast = 253402300800LL * kMicrosecondsPerSecond;
    if (instant < kFirst || instant >= kPastLast)
        return false;
    const sys_time<microseconds> time{microseconds{instant}};
    const sys_days date = floor<days>(time);
    const year_month_day ymd{date};
    const int y = static_cast<int>(ymd.year());
    const auto secondOfDay = static_cast<unsigned>(floor<seconds>(time - date).count());
    PutDigits(text, static_cast<unsigned>(y), 4);
    text[4] = '-';
    PutDigits(text + 5, static_cast<unsigned>(ymd.month()), 2);
    text[7] = '-';
    PutDigits(text + 8, static_cast<unsigned>(ymd.day()), 2);
    text[10] = ' ';
    PutDigits(text + 11, secondOfDay / 3600, 2);
    text[13] = ':';
    PutDigits(text + 14, secondOfDay / 60 % 60, 2);
    text[16] = ':';
    PutDigits(text + 17, secondOfDay % 60, 2);
    return true;
}

}  // namespace morvane
