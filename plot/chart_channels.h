#pragma once

#include <span>
#include <string>

namespace morvane {

// A chart shows at most this many channels at once.
constexpr int kMaxChartChannels = 4;

// Why the channel cannot join a chart of the charted channels (the first is the selected one),
// or an empty text if it can: one beacon kind only, since EPS and UHF records do not pair,
// every channel once, at most kMaxChartChannels.
std::string ChartChannelRefusal(std::span<const int> charted, int channel);

}  // namespace morvane
