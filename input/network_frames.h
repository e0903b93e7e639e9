#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/utc_time.h"

namespace morvane {

// One copy of a frame as a ground-station network's export holds it: one station's reception.
struct NetworkFrame {
    UtcMicroseconds time;
    std::string_view observer;            // empty where the export names no station
    std::span<const std::uint8_t> bytes;  // at most one frame buffer
    long line;                            // where the entry starts, from 1
};

// Receives what the readers of network exports find, entry by entry.
class NetworkFrameSink {
  public:
    virtual ~NetworkFrameSink() = default;
    virtual void OnFrame(const NetworkFrame& frame) = 0;
    // A readable entry whose frame holds more bytes than the frame buffer: it cannot be a
    // beacon, and its bytes were not kept.
    virtual void OnOversizedFrame(long line) = 0;
    // An entry (a line, an object) that cannot be read, or where reading gave up.
    virtual void OnUnreadable(long line, std::string_view reason) = 0;
};

}  // namespace morvane
