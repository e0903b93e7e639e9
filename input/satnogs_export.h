#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "input/network_frames.h"

namespace morvane {

class SatnogsCsvParser;
class SatnogsJsonParser;

// A SatNOGS DB frame export, CSV or JSON: JSON when its first character other than white space
// (after a UTF-8 byte order mark) is "[" or "{", CSV otherwise. Fed in pieces of any size.
// UTF-16 and UTF-32 text is refused whole (see WideTextRefusal): nothing reaches the sink.
class SatnogsExportParser {
  public:
    explicit SatnogsExportParser(NetworkFrameSink& sink);
    ~SatnogsExportParser();
    SatnogsExportParser(const SatnogsExportParser&) = delete;
    SatnogsExportParser& operator=(const SatnogsExportParser&) = delete;

    void Feed(std::string_view bytes);
    void Finish();
    // Why the export was not read, once its first bytes are in; empty while it is read.
    const std::string& Refusal() const { return refusal_; }

  private:
    void EndSniffing();
    void FeedText(std::string_view bytes);

    NetworkFrameSink& sink_;
    std::string head_;  // the first bytes, until they show the text's encoding
    bool sniffed_ = false;
    std::string refusal_;
    std::size_t bomMatched_ = 0;  // bytes of the byte order mark seen at the start
    bool started_ = false;        // the byte order mark is behind us
    long line_ = 1;               // lines of white space before the first character
    std::unique_ptr<SatnogsCsvParser> csv_;
    std::unique_ptr<SatnogsJsonParser> json_;
};

// The whole export in memory. The file and stream readers below go through the same parser.
// False, with the reason, where the parser refused it.
bool ParseSatnogsExport(std::string_view bytes, NetworkFrameSink& sink, std::string& reason);

// Reads a file in blocks into the parser. False, with the system's reason or the parser's
// refusal, when it cannot be read; what was read before that has reached the sink.
bool ReadSatnogsExportFile(const std::string& path, NetworkFrameSink& sink, std::string& reason);

// Reads an open stream (standard input) to its end.
bool ReadSatnogsExportStream(std::FILE* stream, NetworkFrameSink& sink, std::string& reason);

}  // namespace morvane
