#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// Reception times are UTC texts "YYYY-MM-DD hh:mm:ss"; the chart and the lookups work with them as
// seconds since 1970-01-01 00:00:00 UTC.

// A record's reception time: exactly the 19 characters "YYYY-MM-DD hh:mm:ss" (or a 'T' between
// date and time), a real calendar date and time of day. No value for anything else.
std::optional<std::int64_t> ParseRecordTime(std::string_view text);

// A time the user typed: "YYYY-MM-DD", "YYYY-MM-DD hh:mm" or "YYYY-MM-DD hh:mm:ss", with a space
// or 'T' between date and time, and optionally "Z" or " UTC" after it; surrounding blanks are
// ignored. No value for anything else.
std::optional<std::int64_t> ParseUtcText(std::string_view text);

// The calendar date and time of day of an instant, and back; JoinUtc lets months and days run
// over (month 13 is January of the next year), which stepping through calendar ticks relies on.
struct UtcParts {
    int year, month, day, hour, minute, second;
};
UtcParts SplitUtc(std::int64_t seconds);
std::int64_t JoinUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// "YYYY-MM-DD hh:mm:ss" of an instant.
std::string UtcText(std::int64_t seconds);

}  // namespace morvane
