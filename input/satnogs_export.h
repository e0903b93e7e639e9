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
class SatnogsExportParser {
  public:
    explicit SatnogsExportParser(NetworkFrameSink& sink);
    ~SatnogsExportParser();
    SatnogsExportParser(const SatnogsExportParser&) = delete;
    SatnogsExportParser& operator=(const SatnogsExportParser&) = delete;

    void Feed(std::string_view bytes);
    void Finish();

  private:
    NetworkFrameSink& sink_;
    std::size_t bomMatched_ = 0;  // bytes of the byte order mark seen at the start
    bool started_ = false;        // the byte order mark is behind us
    long line_ = 1;               // lines of white space before the first character
    std::unique_ptr<SatnogsCsvParser> csv_;
    std::unique_ptr<SatnogsJsonParser> json_;
};

// The whole export in memory. The file and stream readers below go through the same parser.
void ParseSatnogsExport(std::string_view bytes, NetworkFrameSink& sink);

// Reads a file in blocks into the parser. False, with the system's reason, when it cannot be
// read; what was read before that has reached the sink.
bool ReadSatnogsExportFile(const std::string& path, NetworkFrameSink& sink, std::string& reason);

// Reads an open stream (standard input) to its end.
bool ReadSatnogsExportStream(std::FILE* stream, NetworkFrameSink& sink, std::string& reason);

}  // namespace morvane
