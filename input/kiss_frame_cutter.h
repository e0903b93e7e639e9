#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/frame_buffer.h"

namespace morvane {

// The byte that ends (and may start) every KISS frame.
inline constexpr std::uint8_t kKissFend = 0xC0;

// One KISS frame as a TNC sends it: FEND, the command byte, the data with FEND and FESC
// escaped, FEND. The cutter below gives the command byte and the data back.
std::vector<std::uint8_t> KissFrame(std::uint8_t command, std::span<const std::uint8_t> data);

// Receives the frames a KissFrameCutter cuts.
class KissFrameSink {
  public:
    virtual ~KissFrameSink() = default;
    // A complete frame, un-escaped: the command byte, then at most one frame buffer of data.
    virtual void OnFrame(std::span<const std::uint8_t> frame) = 0;
    // A complete frame with more data than a frame buffer holds; its bytes were not kept.
    virtual void OnOversizedFrame() = 0;
};

// Cuts a KISS byte stream into frames, whatever the size of the chunks it is fed in (one byte
// to megabytes). Frames end at FEND; empty pieces between FENDs are no frames. Un-escaping is
// one left-to-right pass: FESC TFEND is C0, FESC TFESC is DB, an FESC before anything else (or
// last in a frame) stays as it is. The frame being received is un-escaped as its bytes arrive,
// so at most one frame's worth of bytes is ever held: a piece that un-escapes to more than that
// is skipped up to its FEND and reported as oversized.
class KissFrameCutter {
  public:
    // The command byte and one frame buffer of data.
    static constexpr std::size_t kLongestFrame = 1 + kFrameBufferSize;

    explicit KissFrameCutter(KissFrameSink& sink) : sink_(sink) {}

    // Cuts the bytes; the frames they complete go to the sink before Feed returns. Bytes after
    // the last FEND are held until more arrive.
    void Feed(std::span<const std::uint8_t> bytes);

    // Forgets the frame being received (bytes after the last FEND). Returns whether there was
    // one.
    bool DiscardPartialFrame();

    // Bytes held for the frame being received: never more than kLongestFrame.
    std::size_t HeldBytes() const { return size_; }

  private:
    void Append(std::span<const std::uint8_t> raw);
    void Put(std::uint8_t byte);
    void PutRun(std::span<const std::uint8_t> run);
    void EndFrame();

    KissFrameSink& sink_;
    std::array<std::uint8_t, kLongestFrame> frame_{};
    std::size_t size_ = 0;        // un-escaped bytes of the frame being received
    bool started_ = false;        // a byte has arrived since the last FEND
    bool pendingEscape_ = false;  // the last byte was an FESC whose partner has not arrived
    bool oversized_ = false;      // the frame being received no longer fits
};

}  // namespace morvane
