#include "input/packet_dispatch.h"

#include <cstring>

#include "core/beacon_decoders.h"

namespace morvane {

void CopyIntoFrameBuffer(DecoderSession& session, std::span<const std::uint8_t> bytes) {
    session.frameLength = static_cast<std::int16_t>(bytes.size());
    std::memcpy(session.frame.data(), bytes.data(), bytes.size());
}

bool DispatchBufferedPacket(DecoderSession& session) {
    return session.frame[1] == 0x05 && session.frame[2] == 0x02 && DispatchFrame(session);
}

bool DispatchPacket(DecoderSession& session, std::span<const std::uint8_t> packet) {
    CopyIntoFrameBuffer(session, packet);
    return DispatchBufferedPacket(session);
}

}  // namespace morvane
