#include "plot/chart_channels.h"

#include <algorithm>

#include "core/telemetry_record.h"

namespace morvane {

std::string ChartChannelRefusal(std::span<const int> charted, int channel) {
    if (channel < 0 || channel >= kChannelCount)
        return "there is no channel " + std::to_string(channel);
    if (std::find(charted.begin(), charted.end(), channel) != charted.end())
        return "channel " + std::to_string(channel) + " is charted already";
    if (!charted.empty() && ChannelKind(charted.front()) != ChannelKind(channel))
        return "EPS and UHF records do not pair: a chart shows channels of one beacon only";
    if (static_cast<int>(charted.size()) >= kMaxChartChannels)
        return "a chart shows at most " + std::to_string(kMaxChartChannels) + " channels";
    return {};
}

}  // namespace morvane
