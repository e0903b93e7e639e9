#pragma once

#include <cstddef>
#include <string_view>

#include "input/hex_frame.h"
#include "input/network_frames.h"

namespace morvane {

// Reads the CSV export that SatNOGS DB mails: no header, one frame per line,
// "YYYY-MM-DD HH:MM:SS|<hex frame>" with the time in UTC, LF or CR LF line ends. Blank lines are
// passed over; every other line that is not of this form is reported as unreadable. Fed in
// pieces of any size, it keeps no more of a line than its time and one frame buffer, however
// long the line.
class SatnogsCsvParser {
  public:
    explicit SatnogsCsvParser(NetworkFrameSink& sink, long firstLine = 1)
        : sink_(sink), line_(firstLine) {}

    void Feed(std::string_view bytes);
    // The end of the export: a last line without a line feed still counts.
    void Finish();

  private:
    enum class State { Time, Frame, Skip };
    void EndLine();
    void Unreadable(std::string_view reason);

    NetworkFrameSink& sink_;
    long line_;
    State state_ = State::Time;
    char time_[19] = {};
    std::size_t timeSize_ = 0;
    bool lineStarted_ = false;  // a character other than white space came on this line
    UtcMicroseconds lineTime_ = 0;
    HexFrameCollector frame_;
};

}  // namespace morvane
