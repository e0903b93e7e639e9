#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/telemetry_record.h"

namespace morvane {

enum class ValueTextRule { General, TrueFalse, OneDecimal, HexPrefixed };

struct ChannelEntry {
    int number;
    BeaconKind kind;
    std::string_view caption;
    std::string_view unit;  // empty, one space, "s", "C", "mA" or "mV"
    ValueTextRule rule;
};

// The 64 channels in channel order: the only source of captions and units. Standard C++, so
// that readers of outside input (limits files) can name channels without Qt; channel_texts.h
// gives the same as QStrings.
const std::array<ChannelEntry, kChannelCount>& ChannelCatalogue();

struct ChannelFound {
    int channel = -1;     // -1 when the name names none
    std::string problem;  // why not
};

// The channel a user names, wherever one is named (limits files, --plot): its number 0..63,
// digits alone (see ReadTypedNumber), or its caption, ASCII case and surrounding blanks
// ignored. A caption that two channels share ("CAN Err Count" is 3 and 52) is refused: such a
// channel is named by its number.
ChannelFound FindChannel(std::string_view name);

}  // namespace morvane
