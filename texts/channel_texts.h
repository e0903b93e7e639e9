#pragma once

#include <vector>

#include <QString>

namespace morvane {

// The catalogue's caption and unit of a channel as the sheet shows them.
QString ChannelCaption(int channel);
QString ChannelUnit(int channel);

// The chart title: the caption, and " (unit)" unless the unit is empty (a one-space unit counts).
QString ChannelChartTitle(int channel);

// The channels whose caption is the text, case and surrounding blanks ignored; some captions
// name a channel of each beacon ("CAN Err Count" is 3 and 52).
std::vector<int> ChannelsCaptioned(const QString& text);

}  // namespace morvane
