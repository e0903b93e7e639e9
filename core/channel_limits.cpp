/*
 * Small queries over a limit table: the lowercase name of a level, how many channels carry limits,
 * and the limited channels of one beacon kind in channel order.
 */
#include "core/channel_limits.h"

#include <algorithm>

namespace morvane {

const char* LevelName(LimitLevel level) {
    switch (level) {
        case LimitLevel::None:
            return "";
        case LimitLevel::Green:
            return "green";
        case LimitLevel::Yellow:
            return "yellow";
        case LimitLevel::Red:
            return "red";
    }
    // Reached only for a value outside the enumerators, which gets the same empty name as None.
    return "";
}

int LimitedChannelCount(const LimitTable& table) {
    return static_cast<int>(std::count_if(table.begin(), table.end(),
                                          [](const auto& limits) { return limits.has_value(); }));
}

std::vector<LimitedChannel> LimitedChannelsOf(const LimitTable& table, BeaconKind kind) {
    std::vector<LimitedChannel> channels;
    // Walking channels upward keeps the result sorted by channel, and channels without limits are
    // skipped.
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (table[channel] && ChannelKind(channel) == kind)
            channels.push_back({channel, *table[channel]});
    }
    return channels;
}

}  // namespace morvane
