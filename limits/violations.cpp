/*
 * Checks telemetry records against the limits using green bands worked out once. KindCheck turns a
 * beacon kind's limits into a low and a high bound per channel, and ViolationCheck walks its
 * bitmask to visit only the channels outside them. Each violation raises the yellow or red count.
 * When a list is kept, the record's number and time are stored once, followed by one entry per
 * flagged channel.
 */
#include "limits/violations.h"

#include <algorithm>
#include <bit>

namespace morvane {

KindCheck::KindCheck(const LimitTable& table, BeaconKind kind)
    : firstChannel(kind == BeaconKind::Eps ? 0 : kFirstUhfChannel),
      endChannel(kind == BeaconKind::Eps ? kFirstUhfChannel : kChannelCount) {
    // Channels without limits keep an infinite band, so Outside never flags them.
    greenLow.fill(-std::numeric_limits<double>::infinity());
    greenHigh.fill(std::numeric_limits<double>::infinity());
    for (const LimitedChannel& limited : LimitedChannelsOf(table, kind)) {
        const ChannelLimits& l = limited.limits;
        anyLimits = true;
        limits[limited.channel] = l;
        // The band runs from the tighter of the two low bounds to the tighter of the two high:
        // redLow -20 with yellowLow -10 gives greenLow -10.
        greenLow[limited.channel] = std::max(l.redLow, l.yellowLow);
        greenHigh[limited.channel] = std::min(l.redHigh, l.yellowHigh);
    }
}

ViolationCheck::ViolationCheck(const LimitTable& table, Keep keep)
    : kinds_{KindCheck(table, BeaconKind::Eps), KindCheck(table, BeaconKind::Uhf)},
      keepList_(keep == Keep::List) {}

void ViolationCheck::RecordDecoded(BeaconKind kind, int n, const TelemetryRecord& record) {
    const KindCheck& check = kinds_[Index(kind)];
    if (!check.anyLimits)
        return;
    std::uint64_t outside = check.Outside(record);
    if (outside == 0)
        return;
    Kept& kept = kept_[Index(kind)];
    // Clearing the lowest set bit on each pass visits the flagged channels in ascending order:
    // 0b1010 visits channel 1, then channel 3.
    for (; outside != 0; outside &= outside - 1) {
        const int channel = std::countr_zero(outside);
        const double value = record.values[channel];
        const LimitLevel level = LevelOf(value, check.limits[channel]);
        // Any level other than Red is counted as yellow.
        ++(level == LimitLevel::Red ? counts_.red : counts_.yellow);
        if (!keepList_)
            continue;
        // A record's number and time are stored at its first flagged channel, and its later
        // channels point to that entry. This works only because records arrive in ascending order.
        if (kept.records.empty() || kept.records.back().number != n)
            kept.records.push_back({n, record.timestamp});
        kept.found.push_back({static_cast<std::uint32_t>(kept.records.size() - 1),
                              static_cast<std::uint8_t>(channel), level, value});
    }
}

void ViolationCheck::CheckStores(const DecoderSession& session) {
    for (const BeaconKind kind : {BeaconKind::Eps, BeaconKind::Uhf}) {
        if (!kinds_[Index(kind)].anyLimits)
            continue;
        const RecordStore& store = session.Store(kind);
        // Records are numbered from 1 to Count and fed in ascending order, as RecordDecoded
        // requires.
        for (int n = 1; n <= store.Count(); ++n)
            RecordDecoded(kind, n, *store.Record(n));
    }
}

}  // namespace morvane
