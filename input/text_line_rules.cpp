/*
 * Holds the rules shared by the text-dump line readers: setting a frame length within 16 bits,
 * spotting reception-time lines, storing dump bytes with range checks, and judging a packet at its
 * end.
 */
#include "input/text_line_rules.h"

#include <cmath>

#include "core/beacon_decoders.h"

namespace morvane::text_lines {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void SetFrameLength(DecoderSession& session, double number) {
    // nearbyint uses the current rounding mode, half to even by default: 112.5 gives 112, 113.5
    // gives 114; a number out of range leaves the previous length.
    const double rounded = std::nearbyint(number);
    if (rounded >= -32768 && rounded <= 32767) {
        session.frameLength = static_cast<std::int16_t>(rounded);
    }
}

bool IsReceptionTimeLine(std::string_view line) {
    return line.size() >= 14 && line[0] == '2' && line[1] == '0' && IsDigit(line[2]) &&
           IsDigit(line[3]) && line[13] == ':';
}

void StoreDumpByte(DecoderSession& session, std::int64_t index, std::int32_t value) {
    // An item out of byte range or an index outside the buffer is dropped, so a malformed dump
    // line cannot write past the frame.
    if (value >= 0 && value <= 255 && index >= 0 && index < kFrameBufferSize) {
        session.frame[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
    }
}

void EndPacket(DecoderSession& session, ReadResult& result) {
    const FrameBuffer& f = session.frame;
    // Because of &&, DispatchFrame runs only when the three header bytes match.
    const bool accepted =
        f[0] == 0x01 && f[1] == 0x05 && f[2] == 0x02 && DispatchFrame(session).has_value();
    if (!accepted)
        ++result.framesDropped;
}

}  // namespace morvane::text_lines
