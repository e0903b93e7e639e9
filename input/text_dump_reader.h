#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/decoder_session.h"
#include "input/block_reader.h"
#include "input/read_result.h"

namespace morvane {

// Lines longer than this are read piece by piece rather than held whole, so that a file without
// line feeds costs no more memory than any other; the records are the same either way.
constexpr std::size_t kLongTextLine = 64 * 1024;

// Reads a gr-satellites text dump (GNU Radio message-debug print) into the session's stores.
// A path that names no file fails; a file that cannot be read yields no frames.
ReadResult ReadTextDump(DecoderSession& session, const std::string& path,
                        std::size_t blockSize = kDefaultBlockSize,
                        std::size_t longLine = kLongTextLine);

// ReadTextDump on a text already in memory.
void ProcessTextDump(DecoderSession& session, std::string_view text, ReadResult& result,
                     std::size_t longLine = kLongTextLine);

class LongTextLine;

// The line-by-line work of both: takes a text block by block as ReadInBlocks hands it over.
class TextDumpLineReader {
  public:
    TextDumpLineReader(DecoderSession& session, ReadResult& result,
                       std::size_t longLine = kLongTextLine);
    ~TextDumpLineReader();

    // Processes the complete lines of a block and returns how far it got; an unfinished line
    // longer than longLine is taken in as far as it goes. At the end of the file the last line
    // needs no line feed.
    std::size_t Consume(std::string_view text, bool atEnd);

  private:
    void StartLongLine(std::string_view piece);

    DecoderSession& session_;
    ReadResult& result_;
    std::size_t longLine_;
    std::unique_ptr<LongTextLine> longLineReader_;  // made for the first long line
    bool inLongLine_ = false;
};

}  // namespace morvane
