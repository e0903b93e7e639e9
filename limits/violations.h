#pragma once

#include <cstdint>

#include "core/decoder_session.h"
#include "limits/channel_limits.h"

namespace morvane {

// A value out of its channel's limits: channel of record `record` of the kind's store.
struct Violation {
    BeaconKind kind;
    int record;
    int channel;
    double value;
    LimitLevel level;  // yellow or red
    const TelemetryRecord* source;
};

struct ViolationCounts {
    std::int64_t yellow = 0;
    std::int64_t red = 0;

    LimitLevel Worst() const {
        return red > 0 ? LimitLevel::Red : yellow > 0 ? LimitLevel::Yellow : LimitLevel::Green;
    }
};

// Hands every violation in the loaded records to visit: the EPS store first, then the UHF store,
// each record by record from 1 to its count, channels in ascending order within a record.
template <typename Visit>
ViolationCounts ForEachViolation(const DecoderSession& session, const LimitTable& table,
                                 Visit&& visit) {
    ViolationCounts counts;
    for (const BeaconKind kind : {BeaconKind::Eps, BeaconKind::Uhf}) {
        const std::vector<LimitedChannel> channels = LimitedChannelsOf(table, kind);
        if (channels.empty())
            continue;
        const RecordStore& store = session.Store(kind);
        const int count = store.Count();
        for (int n = 1; n <= count; ++n) {
            const TelemetryRecord& record = *store.Record(n);
            for (const LimitedChannel& limited : channels) {
                const double value = record.values[limited.channel];
                const LimitLevel level = LevelOf(value, limited.limits);
                if (!IsViolation(level))
                    continue;
                ++(level == LimitLevel::Red ? counts.red : counts.yellow);
                visit(Violation{kind, n, limited.channel, value, level, &record});
            }
        }
    }
    return counts;
}

inline ViolationCounts CountViolations(const DecoderSession& session, const LimitTable& table) {
    return ForEachViolation(session, table, [](const Violation&) {});
}

}  // namespace morvane
