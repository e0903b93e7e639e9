#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/telemetry_record.h"

namespace morvane {

// None: the value is "no value" (NaN), or its channel has no limits.
enum class LimitLevel : std::uint8_t { None, Green, Yellow, Red };

// The limits of one channel. A side without a bound holds -inf or +inf, which no value passes.
struct ChannelLimits {
    double redLow = -std::numeric_limits<double>::infinity();
    double yellowLow = -std::numeric_limits<double>::infinity();
    double yellowHigh = std::numeric_limits<double>::infinity();
    double redHigh = std::numeric_limits<double>::infinity();

    bool operator==(const ChannelLimits&) const = default;
};

// The level rule, for the window and the command line alike: red below red_low or above
// red_high; otherwise yellow below yellow_low or above yellow_high; otherwise green. NaN compares
// false with everything, so "no value" never violates.
inline LimitLevel LevelOf(double value, const ChannelLimits& limits) {
    if (value < limits.redLow || value > limits.redHigh)
        return LimitLevel::Red;
    if (value < limits.yellowLow || value > limits.yellowHigh)
        return LimitLevel::Yellow;
    return std::isnan(value) ? LimitLevel::None : LimitLevel::Green;
}

inline bool IsViolation(LimitLevel level) {
    return level >= LimitLevel::Yellow;
}

// "yellow", "red"; "green"; "" for none.
const char* LevelName(LimitLevel level);

// The limits of each channel; channels without a line in the limits file have none.
using LimitTable = std::array<std::optional<ChannelLimits>, kChannelCount>;

int LimitedChannelCount(const LimitTable& table);

// The channels of one beacon kind that have limits, in channel order: what a check goes through.
struct LimitedChannel {
    int channel;
    ChannelLimits limits;
};
std::vector<LimitedChannel> LimitedChannelsOf(const LimitTable& table, BeaconKind kind);

}  // namespace morvane
