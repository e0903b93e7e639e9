#pragma once

#include <array>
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

}  // namespace morvane
