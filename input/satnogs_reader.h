#pragma once

#include <cstdio>
#include <string>

#include "core/utc_time.h"
#include "input/batch_load.h"
#include "input/copy_merge.h"

namespace morvane {

// Whether copies of one transmission, heard by several stations, become one record.
struct MergeSettings {
    bool merge = true;
    UtcMicroseconds window = 30 * kMicrosecondsPerSecond;
};

// Reads SatNOGS DB frame exports (CSV or JSON, see SatnogsExportParser). Each frame is a packet,
// decoded as a KISS data frame is, with its reception time as the record's timestamp.
// With merging, the frames of the whole load are held until it ends; then each transmission
// (MergeCopies) is decoded once, in order of reception time, and its stations are noted beside
// the record. Without, each frame is decoded as it is read, in the order of the files and
// their entries. A file that cannot be read fails; entries that cannot be read are counted and
// reported, and the rest of the file loads.
class SatnogsReader : public RecordingReader {
  public:
    explicit SatnogsReader(MergeSettings settings = {}) : settings_(settings) {}

    ReadResult ReadFile(DecoderSession& session, const std::string& path) override;
    ReadResult ReadStream(DecoderSession& session, std::FILE* stream) override;
    LoadEnd EndOfLoad(DecoderSession& session) override;

  private:
    MergeSettings settings_;
    HeldFrames held_;
};

}  // namespace morvane
