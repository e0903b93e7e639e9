#pragma once

#include <initializer_list>
#include <utility>

#include "core/decoder_session.h"

namespace morvane::testing {

// Appends a record of the kind with a reception time and some channel values, as a decoder
// would leave it.
inline void AppendTestRecord(DecoderSession& session, BeaconKind kind, const char* time,
                             std::initializer_list<std::pair<int, double>> values) {
    session.currentTimestamp.Assign(time);
    TelemetryRecord& record = session.AppendRecord(kind);
    for (const auto& [channel, value] : values)
        record.values[channel] = value;
}

}  // namespace morvane::testing
