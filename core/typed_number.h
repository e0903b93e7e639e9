#pragma once

#include <climits>
#include <optional>
#include <string_view>

namespace morvane {

// A number as users type a channel or a record: decimal digits alone, with no sign, blank or
// point, so that "+5" is no number anywhere. A value beyond int's range comes back as INT_MAX,
// for the caller to refuse as out of range with the text as typed.
constexpr std::optional<int> ReadTypedNumber(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > INT_MAX)
            value = INT_MAX;
    }
    return static_cast<int>(value);
}

}  // namespace morvane
