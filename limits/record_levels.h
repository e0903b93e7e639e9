#pragma once

#include <array>
#include <optional>

#include "core/channel_limits.h"
#include "core/decoder_session.h"

namespace morvane {

using RecordLevels = std::array<LimitLevel, kChannelCount>;

// The levels of what the sheet shows as record n: each store's channels from its record n. Where
// n is above a store's count the sheet shows a record that is not part of the load, and its
// channels have no level, as in the violations the command line lists.
RecordLevels ScreenRecordLevels(const DecoderSession& session, const LimitTable& table, int n);

int ViolationCount(const RecordLevels& levels);

// The record nearest to `from` in the direction (+1: after it, up to `last`; -1: before it, down
// to 1) that has a channel at level `atLeast` or worse (yellow: any violation); none if no
// record has.
std::optional<int> FindRecordOutOfLimits(const DecoderSession& session, const LimitTable& table,
                                         int from, int direction, LimitLevel atLeast, int last);

}  // namespace morvane
