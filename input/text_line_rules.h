#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/decoder_session.h"
#include "input/read_result.h"

// What the lines of a text dump do, shared by the reading of whole lines and the reading of lines
// too long to hold at once.
namespace morvane::text_lines {

// A line holding this anywhere sets the frame length from the number read at the column, wherever
// the marker stands.
inline constexpr std::string_view kUnderscoreLengthMarker = "pdu_length";
inline constexpr std::size_t kUnderscoreLengthColumn = 13;
// GNU Radio 3.10 prints "pdu length =        113 bytes": the number follows the first marker.
inline constexpr std::string_view kEqualsLengthMarker = "pdu length =";
// A run of this many asterisks ends a packet.
inline constexpr std::size_t kEndOfPacketRun = 33;
// A dump line ("0010: 0a 1b ...") stores at most this many bytes.
inline constexpr int kDumpLineBytes = 16;

// Sets the frame length from a number, rounded half to even, if it fits 16 bits.
void SetFrameLength(DecoderSession& session, double number);

// A line starting "20YY" with ":" at index 13; its first 19 characters are the timestamp.
bool IsReceptionTimeLine(std::string_view line);

// Stores a dump item at a frame index if both lie in range.
void StoreDumpByte(DecoderSession& session, std::int64_t index, std::int32_t value);

// A packet's end: a beacon's header and a length a decoder takes make a record; anything else is
// a dropped frame.
void EndPacket(DecoderSession& session, ReadResult& result);

}  // namespace morvane::text_lines
