#pragma once

#include <array>
#include <cstdint>

namespace morvane {

// The bytes of the frame being read, from index 0 on. One buffer serves every frame and is never
// cleared: bytes a frame does not write keep what an earlier frame left there.
constexpr int kFrameBufferSize = 513;
using FrameBuffer = std::array<std::uint8_t, kFrameBufferSize>;

}  // namespace morvane
