#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace morvane {

// An instant as microseconds since 1970-01-01 00:00:00 UTC.
using UtcMicroseconds = std::int64_t;

constexpr UtcMicroseconds kMicrosecondsPerSecond = 1'000'000;

// A reception time as records carry it and SatNOGS DB's CSV export writes it:
// "YYYY-MM-DD hh:mm:ss" in UTC, exactly 19 characters ("T" may stand for the space), a real
// date of the years 0001..9999 and a time of day with seconds 0..59. No value otherwise.
std::optional<UtcMicroseconds> ReadReceptionTime(std::string_view text);

// ISO 8601 as web services write UTC times: "2021-01-05T22:28:09Z", with or without a fraction
// of a second (".123456"; digits past the microsecond are cut off). The zone is "Z", an offset
// ("+00:00", "+0200", "-05") that is taken off, or none, which is read as UTC.
std::optional<UtcMicroseconds> ReadIsoUtcTime(std::string_view text);

// "YYYY-MM-DD hh:mm:ss" of the second the instant falls in; false outside the years 1..9999.
bool FormatReceptionTime(UtcMicroseconds instant, char (&text)[19]);

}  // namespace morvane
