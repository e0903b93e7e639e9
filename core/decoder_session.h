#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/frame_buffer.h"
#include "core/record_store.h"
#include "core/station_table.h"

namespace morvane {

// Told of each record as soon as its values are decoded.
class RecordObserver {
  public:
    virtual ~RecordObserver() = default;
    // Record n of the kind's store.
    virtual void RecordDecoded(BeaconKind kind, int n, const TelemetryRecord& record) = 0;
};

// The program-wide decoding state. Frame, length and timestamp carry over from packet to packet,
// file to file and load to load; only an open command's reset touches the counts.
struct DecoderSession {
    FrameBuffer frame{};
    std::int16_t frameLength = 0;
    TimestampText currentTimestamp;
    RecordStore epsStore;
    RecordStore uhfStore;
    std::string inputPath;
    // The files of the current load (or the live record file); no output is written onto them.
    std::vector<std::string> loadFiles;
    std::int32_t selectedChannel = 0;
    std::string imagePrefix;
    // The EPS count has no number until the first open command: the record counter then shows
    // nothing after its slash.
    bool epsCountSet = false;
    // Whoever looks at every record as it is decoded, from files or live (the command line's
    // limit check and streamed CSV), does it here, while the record is still in the cache: a
    // second pass over a million records, all read back from memory, costs about a fifth of
    // decoding them. One observer; one that takes another's place hands each record on to it.
    RecordObserver* recordObserver = nullptr;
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
