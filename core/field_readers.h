#pragma once

#include <cstdint>
#include <span>

#include "core/frame_buffer.h"

namespace morvane {

// Reads bytes[first..last] as one little-endian number: bytes[first] is the least significant.
// A signed field takes its most significant byte as two's complement.
inline double ReadFieldLE(std::span<const std::uint8_t> bytes, int first, int last,
                          bool isUnsigned) {
    double value = bytes[first];
    double weight = 1;
    for (int i = first + 1; i <= last; ++i) {
        weight *= 256;
        const int byte = bytes[i];
        const bool negativeTop = i == last && !isUnsigned && byte >= 128;
        value += (negativeTop ? byte - 256 : byte) * weight;
    }
    return value;
}

// Fixed-width little-endian fields of the frame at a byte offset; the field must lie inside the
// buffer (the beacon layouts use fixed offsets below 105).
inline double ReadU16(const FrameBuffer& frame, int offset) {
    return ReadFieldLE(std::span(frame).subspan(offset, 2), 0, 1, true);
}
inline double ReadS16(const FrameBuffer& frame, int offset) {
    return ReadFieldLE(std::span(frame).subspan(offset, 2), 0, 1, false);
}
inline double ReadU32(const FrameBuffer& frame, int offset) {
    return ReadFieldLE(std::span(frame).subspan(offset, 4), 0, 3, true);
}

}  // namespace morvane
