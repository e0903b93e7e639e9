/*
 * Keeps count, minimum, maximum and sum for each channel of the current load: EPS channels come
 * from the EPS store and UHF channels from the UHF store. Each store has its own Covered mark, so
 * the two are brought up to date independently.
 */
#include "core/channel_statistics.h"

#include <algorithm>
#include <cmath>

namespace morvane {

bool LoadStatistics::Update(const DecoderSession& session) {
    // Both results are computed before they are combined, so short-circuiting can never skip the
    // UHF update.
    const bool eps = UpdateStore(session.epsStore, 0, kFirstUhfChannel, eps_);
    const bool uhf = UpdateStore(session.uhfStore, kFirstUhfChannel, kChannelCount, uhf_);
    return eps || uhf;
}

bool LoadStatistics::UpdateStore(const RecordStore& store, int firstChannel, int endChannel,
                                 Covered& covered) {
    // With no reset since the mark, counting carries on after the last record already counted.
    int from = covered.mark.count + 1;
    bool changed = false;
    // A different store, or a reset since the mark, means the counted records may have changed.
    // That store's channel range is then zeroed and read again from record 1.
    if (covered.store != &store || !store.OnlyAppendedSince(covered.mark)) {
        std::fill(channels_.begin() + firstChannel, channels_.begin() + endChannel,
                  ChannelStatistics{});
        from = 1;
        changed = true;
    }
    const int count = store.Count();
    for (int n = from; n <= count; ++n) {
        const TelemetryRecord& record = *store.Record(n);
        for (int channel = firstChannel; channel < endChannel; ++channel) {
            const double value = record.values[channel];
            if (std::isnan(value))
                continue;
            ChannelStatistics& s = channels_[channel];
            ++s.count;
            s.minimum = std::min(s.minimum, value);
            s.maximum = std::max(s.maximum, value);
            s.sum += value;
        }
    }
    covered = {&store, store.Now()};
    // Returns true after a reset even when the store is empty, since the cleared statistics differ
    // from before.
    return changed || from <= count;
}

}  // namespace morvane
