#pragma once

#include <QString>

namespace morvane {

// The catalogue's caption and unit of a channel as the sheet shows them.
QString ChannelCaption(int channel);
QString ChannelUnit(int channel);

// The chart title: the caption, and " (unit)" unless the unit is empty (a one-space unit counts).
QString ChannelChartTitle(int channel);

}  // namespace morvane
