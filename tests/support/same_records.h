#pragma once

// Whether two sessions decoded the same, for the tests, the benchmarks and the fuzz targets alike:
// plain C++, an empty text where they agree and the first difference where they do not.
#include <cstring>
#include <string>

#include "core/decoder_session.h"

namespace morvane::testing {

// The values of two records bit for bit: a NaN matches the same NaN, 0.0 does not match -0.0.
inline bool SameValues(const TelemetryRecord& a, const TelemetryRecord& b) {
    return std::memcmp(a.values.data(), b.values.data(), sizeof a.values) == 0;
}

// Reception time and values.
inline bool SameRecord(const TelemetryRecord& a, const TelemetryRecord& b) {
    return a.timestamp == b.timestamp && SameValues(a, b);
}

// The record counts, then each record's reception time and values. Empty when the two sessions
// hold the same records, otherwise what differs first.
inline std::string RecordsDifference(const DecoderSession& a, const DecoderSession& b) {
    for (const BeaconKind kind : {BeaconKind::Eps, BeaconKind::Uhf}) {
        const std::string name = kind == BeaconKind::Eps ? "EPS" : "UHF";
        const RecordStore& x = a.Store(kind);
        const RecordStore& y = b.Store(kind);
        if (x.Count() != y.Count())
            return name + " records: " + std::to_string(x.Count()) + " and " +
                   std::to_string(y.Count());
        for (int n = 1; n <= x.Count(); ++n) {
            const TelemetryRecord& r = *x.Record(n);
            const TelemetryRecord& s = *y.Record(n);
            const std::string record = name + " record " + std::to_string(n);
            if (!(r.timestamp == s.timestamp))
                return record + ": received '" + std::string(r.timestamp.View()) + "' and '" +
                       std::string(s.timestamp.View()) + "'";
            if (!SameValues(r, s))
                return record + ": the values differ";
        }
    }
    return {};
}

// RecordsDifference, then what carries over to the next packet: the frame buffer, the frame
// length and the reception time.
inline std::string SessionDifference(const DecoderSession& a, const DecoderSession& b) {
    if (std::string records = RecordsDifference(a, b); !records.empty())
        return records;
    if (a.frame != b.frame)
        return "the frame buffers differ";
    if (a.frameLength != b.frameLength)
        return "frame length " + std::to_string(a.frameLength) + " and " +
               std::to_string(b.frameLength);
    if (!(a.currentTimestamp == b.currentTimestamp))
        return "reception time '" + std::string(a.currentTimestamp.View()) + "' and '" +
               std::string(b.currentTimestamp.View()) + "'";
    return {};
}

}  // namespace morvane::testing
