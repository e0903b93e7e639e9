#pragma once

#include <cstddef>
#include <cstdio>

#include "core/decoder_session.h"
#include "input/read_result.h"

namespace morvane {

// Reading recordings from an open stream (standard input, a pipe) to its end, with the same
// readers as files. A read error fails, keeping what was decoded before it.
constexpr std::size_t kStreamChunkSize = 64 * 1024;

ReadResult ReadKissStream(DecoderSession& session, std::FILE* stream,
                          std::size_t chunkSize = kStreamChunkSize);
ReadResult ReadTextDumpStream(DecoderSession& session, std::FILE* stream,
                              std::size_t chunkSize = kStreamChunkSize);

}  // namespace morvane
