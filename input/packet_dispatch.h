#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/decoder_session.h"

namespace morvane {

// A packet, as a KISS data frame carries it, into the session: its bytes are copied into the
// frame buffer from index 0 (bytes it does not reach keep what earlier frames left), the frame
// length becomes its size, and the beacon dispatch is called when buffer bytes 1 and 2 are
// 05 02 (byte 0 is not tested). The packet must fit the frame buffer. Returns the record added,
// if any. Every reader whose frames are packets goes through here.
std::optional<RecordRef> DispatchPacket(DecoderSession& session,
                                        std::span<const std::uint8_t> packet);

// The bytes into the frame buffer and the frame length, without the dispatch.
void CopyIntoFrameBuffer(DecoderSession& session, std::span<const std::uint8_t> bytes);

// The header test and the dispatch for the packet already in the frame buffer.
std::optional<RecordRef> DispatchBufferedPacket(DecoderSession& session);

}  // namespace morvane
