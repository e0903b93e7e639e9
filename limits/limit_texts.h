#pragma once

#include <optional>

#include <QLocale>
#include <QString>

#include "core/channel_statistics.h"
#include "input/limits_file.h"

namespace morvane {

// The status line's "n channels out of limits in record r" ("1 channel ..." for one).
QString OutOfLimitsText(int channels, int record);

// "red below -20, yellow below -10, yellow above 50, red above 60", sides without a bound left
// out; "no bounds" where no side has one. Numbers in the locale.
QString LimitsText(const ChannelLimits& limits, const QLocale& locale);

// What a value box's tooltip tells below the whole value: the channel's minimum, maximum and
// mean over the load ("over the load: min 1, max 5, mean 2.5 (24 values)"), and a line with its
// limits where it has some.
QString ChannelSummaryText(int channel, const ChannelStatistics& statistics,
                           const std::optional<ChannelLimits>& limits, const QLocale& locale);

// Why a jump did not move: "no record out of limits after record 5", "no record with a red
// value before record 5".
QString NoRecordFoundText(int direction, LimitLevel atLeast, int from);

// What reading a limits file came to, for the status line: the first problem and how many more,
// or how many channels have limits now.
QString LimitsReadText(const QString& path, const LimitsFileResult& result);

}  // namespace morvane
