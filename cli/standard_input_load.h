#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "input/batch_load.h"

namespace morvane {

// The path that names standard input.
inline constexpr const char* kStandardInputPath = "-";

// LoadRecordings, where a path "-" reads the stream to its end in its place, with the reader's
// stream reading (for a station's recordings: a KISS stream when the format is KISS, otherwise
// a text dump).
LoadOutcome LoadRecordingsAndStandardInput(DecoderSession& session,
                                           const std::vector<std::string>& paths,
                                           RecordingReader& reader, LoadObserver& observer,
                                           std::FILE* standardInput);

LoadOutcome LoadRecordingsAndStandardInput(DecoderSession& session,
                                           const std::vector<std::string>& paths,
                                           RecordingFormat format, LoadObserver& observer,
                                           std::FILE* standardInput);

}  // namespace morvane
