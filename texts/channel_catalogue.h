#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <QString>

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

// The 64 channels in channel order: the only source of captions and units.
const std::array<ChannelEntry, kChannelCount>& ChannelCatalogue();

QString ChannelCaption(int channel);
QString ChannelUnit(int channel);

// The chart title: the caption, and " (unit)" unless the unit is empty (a one-space unit counts).
QString ChannelChartTitle(int channel);

// The channels whose caption is the text, case and surrounding blanks ignored; some captions
// name a channel of each beacon ("CAN Err Count" is 3 and 52).
std::vector<int> ChannelsCaptioned(const QString& text);

}  // namespace morvane
