#pragma once

#include <cstdint>
#include <span>

#include "core/frame_buffer.h"

namespace morvane {

// Reads bytes[first..last] as one little-endian number: bytes[first] is the least significant.
// A signed field takes its most significant byte as two's complement.
double ReadFieldLE(std::span<const std::uint8_t> bytes, int first, int last, bool isUnsigned);

// Fixed-width little-endian fields of the frame at a byte offset; the field must lie inside the
// buffer (the beacon layouts use fixed offsets below 105).
double ReadU16(const FrameBuffer& frame, int offset);
double ReadS16(const FrameBuffer& frame, int offset);
double ReadU32(const FrameBuffer& frame, int offset);

}  // namespace morvane
