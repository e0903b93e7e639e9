/*
 * Copies a packet into the session's frame buffer and sets the frame length, then hands the buffer
 * to DispatchFrame if its header bytes match. DispatchPacket does both steps in that order.
 */
#include "input/packet_dispatch.h"

#include <cstring>

#include "core/beacon_decoders.h"

namespace morvane {

void CopyIntoFrameBuffer(DecoderSession& session, std::span<const std::uint8_t> bytes) {
    session.frameLength = static_cast<std::int16_t>(bytes.size());
    std::memcpy(session.frame.data(), bytes.data(), bytes.size());
}

std::optional<RecordRef> DispatchBufferedPacket(DecoderSession& session) {
    // A packet shorter than three bytes is tested against what earlier frames left in those
    // places.
    if (session.frame[1] != 0x05 || session.frame[2] != 0x02)
        return std::nullopt;
    return DispatchFrame(session);
}

std::optional<RecordRef> DispatchPacket(DecoderSession& session,
                                        std::span<const std::uint8_t> packet) {
    CopyIntoFrameBuffer(session, packet);
    return DispatchBufferedPacket(session);
}

}  // namespace morvane
