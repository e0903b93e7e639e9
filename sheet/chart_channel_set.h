#pragma once

#include <string>
#include <vector>

namespace morvane {

// The channels the chart shows, the selected one first, each with its colour slot (see
// HistoryChart::SeriesColour). A channel keeps its slot for as long as it is charted.
class ChartChannelSet {
  public:
    // What a Ctrl+click on a channel did to the set.
    struct Change {
        enum class Kind {
            First,     // nothing was charted: the window selects the channel, the set is unchanged
            Stays,     // the selected channel, charted alone: it stays, `message` says why
            Refused,   // it cannot join: `message` says why
            HandedOn,  // the selected channel left: `selected` is the next charted one
            Removed,   // another charted channel left
            Added,     // the channel joined
        };
        Kind kind;
        int selected = -1;
        std::string message;
    };

    const std::vector<int>& Channels() const { return channels_; }
    const std::vector<int>& ColourSlots() const { return slots_; }

    // Charts the channel alone; false where it already was, so the value axis can stay.
    bool ChartAlone(int channel);
    // The selected channel leads the set; where it does not, it is charted alone.
    void Follow(int selected);
    Change Toggle(int channel);

  private:
    std::vector<int> channels_;
    std::vector<int> slots_;  // one per charted channel
};

}  // namespace morvane
