/*
 * Judges records against the limit table for the sheet: the levels of one shown record, how many
 * of them are violations, and a search for the nearest record reaching a level. Both functions
 * read each channel from its beacon kind's store, using the same record number in every store.
 */
#include "limits/record_levels.h"

#include <algorithm>
#include <vector>

namespace morvane {

RecordLevels ScreenRecordLevels(const DecoderSession& session, const LimitTable& table, int n) {
    RecordLevels levels{};
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const RecordStore& store = session.Store(ChannelKind(channel));
        // Channels without limits, and channels whose store holds no record n, keep the zero value
        // that levels{} gives them.
        if (table[channel] && n >= 1 && n <= store.Count())
            levels[channel] = LevelOf(store.Record(n)->values[channel], *table[channel]);
    }
    return levels;
}

int ViolationCount(const RecordLevels& levels) {
    return static_cast<int>(std::count_if(levels.begin(), levels.end(), IsViolation));
}

std::optional<int> FindRecordOutOfLimits(const DecoderSession& session, const LimitTable& table,
                                         int from, int direction, LimitLevel atLeast, int last) {
    struct StoreCheck {
        const RecordStore& store;
        std::vector<LimitedChannel> channels;
    };
    const StoreCheck checks[] = {
        {session.epsStore, LimitedChannelsOf(table, BeaconKind::Eps)},
        {session.uhfStore, LimitedChannelsOf(table, BeaconKind::Uhf)},
    };
    // A store shorter than n is skipped rather than ending the search, so the search keeps going
    // up to last beyond a shorter store's end.
    auto reaches = [&](int n) {
        for (const StoreCheck& check : checks) {
            if (n > check.store.Count())
                continue;
            const TelemetryRecord& record = *check.store.Record(n);
            for (const LimitedChannel& limited : check.channels) {
                // This relies on LimitLevel's ordering: with atLeast set to yellow, a red value
                // reaches it too.
                if (LevelOf(record.values[limited.channel], limited.limits) >= atLeast)
                    return true;
            }
        }
        return false;
    };
    const int step = direction < 0 ? -1 : 1;
    // The record at from is never checked. From 5 going forward tests 6, 7 and so on up to last;
    // going backward it tests 4 down to 1. If the first step already leaves 1..last, nothing is
    // found.
    for (int n = from + step; n >= 1 && n <= last; n += step) {
        if (reaches(n))
            return n;
    }
    return std::nullopt;
}

}  // namespace morvane
