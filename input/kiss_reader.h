#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/decoder_session.h"
#include "input/block_reader.h"
#include "input/kiss_frame_cutter.h"
#include "input/read_result.h"

namespace morvane {

// What a KissDecoder has seen. Timestamp frames are not counted as frames; every other frame is,
// whether it gave a record or not, so frames = epsRecords + uhfRecords + framesDropped.
struct KissCounts {
    int frames = 0;
    int epsRecords = 0;
    int uhfRecords = 0;
    int framesDropped = 0;  // frames that added no record
};

// Decodes a KISS byte stream into the session's stores: the one cutter, fed from a file's blocks,
// from memory or from a connection. Command-9 frames set the reception time; every other frame is
// a packet, decoded when its header is a beacon's.
class KissDecoder : private KissFrameSink {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit KissDecoder(DecoderSession& session) : session_(session), cutter_(*this) {}
    KissDecoder(const KissDecoder&) = delete;
    KissDecoder& operator=(const KissDecoder&) = delete;

    // For live streams: a packet that gives a record while no timestamp frame has come since the
    // previous record is stamped with the clock's time (UTC) when it arrives. Frames that give
    // no record leave the time as it was, so noise between a timestamp frame and its packet
    // does not take the packet's time away. Without this (files), the last timestamp carries
    // over.
    void StampArrivals(Clock clock) { clock_ = std::move(clock); }

    // The arrival time, in milliseconds since 1970, that the last frame's record was stamped
    // with, once: a record file puts a timestamp frame of it before the packet, so that the file
    // gives the same time when it is read.
    std::optional<std::uint64_t> TakeArrivalStamp() { return std::exchange(arrivalStamp_, {}); }

    void Feed(std::span<const std::uint8_t> bytes) { cutter_.Feed(bytes); }

    // A file ends: bytes after its last FEND belong to no frame and are not counted.
    void EndOfFile() { cutter_.DiscardPartialFrame(); }

    // A connection dropped: the half-received frame is discarded and counted as a dropped frame,
    // so nothing received goes uncounted. Returns whether there was one.
    bool Interrupt();

    const KissCounts& Counts() const { return counts_; }
    std::size_t HeldBytes() const { return cutter_.HeldBytes(); }

  private:
    void OnFrame(std::span<const std::uint8_t> frame) override;
    void OnOversizedFrame() override;

    DecoderSession& session_;
    KissFrameCutter cutter_;
    KissCounts counts_;
    Clock clock_;
    bool timestampSinceRecord_ = false;
    std::optional<std::uint64_t> arrivalStamp_;
};

// Reads a KISS file into the session's stores. A file that cannot be read fails.
ReadResult ReadKissFile(DecoderSession& session, const std::string& path,
                        std::size_t blockSize = kDefaultBlockSize);

// ReadKissFile's work on bytes already in memory; adds the dropped frames to the result.
void ProcessKissBytes(DecoderSession& session, std::span<const std::uint8_t> bytes,
                      ReadResult& result);

// Sets the current timestamp from the timestamp frame in the buffer: 8 data bytes not starting
// with a digit are a big-endian count of milliseconds since 1970 (UTC); otherwise the frame's
// first 19 characters are the text.
void SetTimestampFromFrame(DecoderSession& session);

// The timestamp frame of a count of milliseconds since 1970, as gr-satellites writes one: command
// 9 with the count in 8 big-endian bytes, which SetTimestampFromFrame reads back.
std::vector<std::uint8_t> TimestampFrame(std::uint64_t ms);

// "YYYY-MM-DD hh:mm:ss" in UTC of a count of milliseconds since 1970; false past year 9999.
bool FormatUtcMilliseconds(std::uint64_t ms, char (&text)[19]);

}  // namespace morvane
