#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "input/kiss_reader.h"

namespace morvane {

// Feeds a live KISS stream to its decoder and passes on what the stream's record file is to
// hold: the bytes received, in order, with a timestamp frame of the arrival time before each
// packet that the decoder stamped so. Read later as a KISS file, the record gives the records
// the live decoding gave, times included; a stream that brings its own timestamp frames passes
// byte for byte.
//
// A frame's bytes pass on once the frame has ended and been decoded, since only then is it
// known whether a timestamp frame goes before it. Until then they are held: at most the raw
// bytes of one frame that can still be a packet; a longer one cannot be, and passes at once.
class KissRecordFeed {
  public:
    using Sink = std::function<void(std::span<const std::uint8_t>)>;

    KissRecordFeed(KissDecoder& decoder, Sink sink) : decoder_(decoder), sink_(std::move(sink)) {}

    void Feed(std::span<const std::uint8_t> bytes);

    // A connection dropped: the decoder discards the half-received frame, and so does the
    // record, which then goes on at a frame's start. Returns whether there was one.
    bool Interrupt();

    // Bytes received and not yet passed on.
    std::size_t HeldBytes() const { return held_.size(); }

  private:
    void Hold(std::span<const std::uint8_t> bytes);

    KissDecoder& decoder_;
    Sink sink_;
    std::vector<std::uint8_t> held_;  // the start of the frame being received
    bool passing_ = false;            // the frame being received is too long to be a packet
};

}  // namespace morvane
