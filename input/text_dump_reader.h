#pragma once

#include <string>
#include <string_view>

#include "core/decoder_session.h"
#include "input/read_result.h"

namespace morvane {

// Reads a gr-satellites text dump (GNU Radio message-debug print) into the session's stores.
// A path that names no file fails; a file that cannot be read yields no frames.
ReadResult ReadTextDump(DecoderSession& session, const std::string& path);

// The line-by-line work of ReadTextDump on a text already in memory.
void ProcessTextDump(DecoderSession& session, std::string_view text, ReadResult& result);

}  // namespace morvane
