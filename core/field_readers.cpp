/*
 * Reads little-endian fields from the shared frame buffer; each fixed-width reader cuts a subspan
 * at the offset and reads it whole.
 */
#include "core/field_readers.h"

namespace morvane {

double ReadFieldLE(std::span<const std::uint8_t> bytes, int first, int last, bool isUnsigned) {
    double value = bytes[first];
    double weight = 1;
    for (int i = first + 1; i <= last; ++i) {
        weight *= 256;
        const int byte = bytes[i];
        // Only the most significant byte of a signed field carries the sign: for bytes FF FF as
        // S16, 255 + (255 - 256) * 256 = -1.
        const bool negativeTop = i == last && !isUnsigned && byte >= 128;
        value += (negativeTop ? byte - 256 : byte) * weight;
    }
    return value;
}

namespace {
double ReadField(const FrameBuffer& frame, int offset, int width, bool isUnsigned) {
    // The subspan puts the field at index 0, so first is 0 and last is width - 1.
    return ReadFieldLE(std::span(frame).subspan(offset, width), 0, width - 1, isUnsigned);
}
}  // namespace

double ReadU16(const FrameBuffer& frame, int offset) {
    return ReadField(frame, offset, 2, true);
}
double ReadS16(const FrameBuffer& frame, int offset) {
    return ReadField(frame, offset, 2, false);
}
double ReadU32(const FrameBuffer& frame, int offset) {
    return ReadField(frame, offset, 4, true);
}

}  // namespace morvane
