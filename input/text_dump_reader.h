#pragma once

#include <string>
#include <string_view>

#include "core/decoder_session.h"
#include "input/block_reader.h"
#include "input/read_result.h"

namespace morvane {

// Reads a gr-satellites text dump (GNU Radio message-debug print) into the session's stores.
// A path that names no file fails; a file that cannot be read yields no frames.
ReadResult ReadTextDump(DecoderSession& session, const std::string& path,
                        std::size_t blockSize = kDefaultBlockSize);

// The line-by-line work of ReadTextDump on a text already in memory.
void ProcessTextDump(DecoderSession& session, std::string_view text, ReadResult& result);

// Processes the complete lines of a block and returns how far it got; at the end of the file the
// last line needs no line feed.
std::size_t ProcessTextLines(DecoderSession& session, std::string_view text, bool atEnd,
                             ReadResult& result);

}  // namespace morvane
