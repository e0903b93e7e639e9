#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/frame_buffer.h"

namespace morvane {

// A frame written as hexadecimal digits (either case), two to a byte, collected as its
// characters arrive. Trailing spaces, tabs and carriage returns are allowed. At most one frame
// buffer of bytes is kept: the digits of a longer frame are still checked, not stored.
class HexFrameCollector {
  public:
    enum class Outcome { Frame, Empty, OddDigits, NotHex, Oversized };

    void Reset();
    void Put(std::string_view characters);
    Outcome Finish() const;
    // The frame's bytes, after Finish gave Frame.
    std::span<const std::uint8_t> Bytes() const { return {bytes_.data(), digits_ / 2}; }

    // Why an entry with this outcome cannot be read (Frame and Oversized have none).
    static std::string_view Reason(Outcome outcome);

  private:
    std::array<std::uint8_t, kFrameBufferSize> bytes_{};
    std::size_t digits_ = 0;
    bool notHex_ = false;
    bool trailingSpace_ = false;
};

}  // namespace morvane
