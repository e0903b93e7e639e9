#pragma once

#include <cstdint>
#include <string>

#include "core/frame_buffer.h"
#include "core/record_store.h"
#include "core/station_table.h"

namespace morvane {

// The program-wide decoding state. Frame, length and timestamp carry over from packet to packet,
// file to file and load to load; only an open command's reset touches the counts.
struct DecoderSession {
    FrameBuffer frame{};
    std::int16_t frameLength = 0;
    TimestampText currentTimestamp;
    RecordStore epsStore;
    RecordStore uhfStore;
    std::string inputPath;
    std::int32_t selectedChannel = 0;
    std::string imagePrefix;
    // The EPS count has no number until the first open command: the record counter then shows
    // nothing after its slash.
    bool epsCountSet = false;
    // Who heard the records of a merged network load; cleared with the counts.
    StationTable stations;

    void ResetRecordCounts();
    TelemetryRecord& AppendRecord(BeaconKind kind);
    RecordStore& Store(BeaconKind kind) { return kind == BeaconKind::Eps ? epsStore : uhfStore; }
    const RecordStore& Store(BeaconKind kind) const {
        return kind == BeaconKind::Eps ? epsStore : uhfStore;
    }
};

}  // namespace morvane
