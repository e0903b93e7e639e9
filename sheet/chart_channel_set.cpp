/*
 * Keeps channels_ and slots_ in step: equal length and the same order, so each channel's colour
 * slot sits at its own index. ChartAlone and Follow reset the set to a single channel with slot 0.
 * Toggle adds, removes or refuses one channel per call, and its Change tells the window which
 * channel now leads.
 */
#include "sheet/chart_channel_set.h"

#include <algorithm>
#include <utility>

#include "plot/chart_channels.h"

namespace morvane {

bool ChartChannelSet::ChartAlone(int channel) {
    // Only a set holding exactly this one channel counts as unchanged; the same channel leading
    // others still resets.
    if (channels_ == std::vector<int>{channel})
        return false;
    channels_ = {channel};
    slots_ = {0};
    return true;
}

void ChartChannelSet::Follow(int selected) {
    // Extra channels are kept as long as the selected one still leads the set.
    if (channels_.empty() || channels_.front() != selected) {
        channels_ = {selected};
        slots_ = {0};
    }
}

ChartChannelSet::Change ChartChannelSet::Toggle(int channel) {
    using Kind = Change::Kind;
    if (channels_.empty())
        return {Kind::First, channel, {}};
    const auto found = std::find(channels_.begin(), channels_.end(), channel);
    if (found == channels_.begin() && channels_.size() == 1)
        return {Kind::Stays, channel, SelectedChannelStaysText(channel)};
    // The leading channel leaves and the next one takes the lead, keeping the colour slot it
    // already had.
    if (found == channels_.begin()) {
        // The others stay as they are, colours and all.
        channels_.erase(channels_.begin());
        slots_.erase(slots_.begin());
        return {Kind::HandedOn, channels_.front(), {}};
    }
    if (found != channels_.end()) {
        // The slot is erased first, because its index is taken from `found`, which erasing the
        // channel invalidates.
        slots_.erase(slots_.begin() + (found - channels_.begin()));
        channels_.erase(found);
        return {Kind::Removed, channels_.front(), {}};
    }
    // A non-empty text from ChartChannelRefusal means the channel may not join; the set stays as
    // it is.
    if (std::string refusal = ChartChannelRefusal(channels_, channel); !refusal.empty())
        return {Kind::Refused, channels_.front(), std::move(refusal)};
    // The new channel takes a slot chosen by FreeColourSlot from the slots in use, pushed at the
    // same index as the channel.
    slots_.push_back(FreeColourSlot(slots_));
    channels_.push_back(channel);
    return {Kind::Added, channels_.front(), {}};
}

}  // namespace morvane
