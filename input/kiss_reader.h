#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/decoder_session.h"
#include "input/block_reader.h"
#include "input/read_result.h"

namespace morvane {

// Reads a KISS file into the session's stores. Command-9 frames set the reception time; every
// other frame is a packet. A file that cannot be read fails.
ReadResult ReadKissFile(DecoderSession& session, const std::string& path,
                        std::size_t blockSize = kDefaultBlockSize);

// The frame-by-frame work of ReadKissFile on bytes already in memory.
void ProcessKissBytes(DecoderSession& session, std::span<const std::uint8_t> bytes,
                      ReadResult& result);

// Sets the current timestamp from the timestamp frame in the buffer: 8 data bytes not starting
// with a digit are a big-endian count of milliseconds since 1970 (UTC); otherwise the frame's
// first 19 characters are the text.
void SetTimestampFromFrame(DecoderSession& session);

}  // namespace morvane
