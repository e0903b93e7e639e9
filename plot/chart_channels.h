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

// The colour slot for a channel that joins a chart: the first of 0..kMaxChartChannels - 1 that no
// charted channel uses, so that the channels already charted keep theirs.
int FreeColourSlot(std::span<const int> usedSlots);

// Why Ctrl+click on the selected channel leaves it on the chart, where it is charted alone.
std::string SelectedChannelStaysText(int channel);

}  // namespace morvane
