/*
 * Holds the rules for which channels one chart may show, and which colour slot a joining channel
 * takes. The refusal text is checked before a channel joins; the free slot then gives its colour.
 */
#include "plot/chart_channels.h"

#include <algorithm>

#include "core/telemetry_record.h"

namespace morvane {

std::string ChartChannelRefusal(std::span<const int> charted, int channel) {
    // The range is checked first, so ChannelKind is only asked about existing channels. A
    // duplicate is reported before the kind or the count.
    if (channel < 0 || channel >= kChannelCount)
        return std::string("there is no channel ").append(std::to_string(channel));
    if (std::find(charted.begin(), charted.end(), channel) != charted.end())
        return std::string("channel ")
            .append(std::to_string(channel))
            .append(" is charted already");
    // The kind is compared only with the first charted channel. Every charted channel passed this
    // same test, so all of them share that kind.
    if (!charted.empty() && ChannelKind(charted.front()) != ChannelKind(channel))
        return "EPS and UHF records do not pair: a chart shows channels of one beacon only";
    // With four channels charted, a fifth is refused.
    if (static_cast<int>(charted.size()) >= kMaxChartChannels)
        return std::string("a chart shows at most ")
            .append(std::to_string(kMaxChartChannels))
            .append(" channels");
    return {};
}

int FreeColourSlot(std::span<const int> usedSlots) {
    // Used slots {0, 2} give 1.
    for (int slot = 0; slot < kMaxChartChannels; ++slot) {
        if (std::find(usedSlots.begin(), usedSlots.end(), slot) == usedSlots.end())
            return slot;
    }
    // When all slots are taken, slot 0 is shared.
    return 0;
}

std::string SelectedChannelStaysText(int channel) {
    return std::string("channel ")
        .append(std::to_string(channel))
        .append(
            " is the selected channel and stays charted: Ctrl+click other channels to add "
            "them, click one to select it");
}

}  // namespace morvane
