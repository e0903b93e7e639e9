#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/name_table.h"
#include "core/utc_time.h"
#include "input/network_frames.h"

namespace morvane {

// The frames of a load held until the load ends, in the order they were read: their bytes in
// blocks that never move, each observer's name once.
class HeldFrames {
  public:
    void Add(const NetworkFrame& frame);
    std::size_t Size() const { return frames_.size(); }
    UtcMicroseconds Time(std::size_t i) const { return frames_[i].time; }
    std::span<const std::uint8_t> Bytes(std::size_t i) const;
    // 0 where the export named no station; names are numbered from 1.
    std::uint32_t ObserverId(std::size_t i) const { return frames_[i].observer; }
    std::size_t ObserverCount() const { return names_.Size(); }
    std::string_view ObserverName(std::uint32_t id) const { return names_.Name(id - 1); }
    // Asks for frame i's entry ahead of its use.
    void Prefetch(std::size_t i) const { __builtin_prefetch(&frames_[i]); }

    // Blocks grow from 4 KiB to 1 MiB: a small export takes little, a large one few blocks.
    static constexpr std::size_t kFirstBlockSize = 1 << 12;
    static constexpr std::size_t kLargestBlockSize = 1 << 20;

  private:
    struct Held {
        UtcMicroseconds time;
        const std::uint8_t* data;  // in a block
        std::uint32_t observer;
        std::uint16_t size;
    };
    std::vector<Held> frames_;
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;  // blocks never move
    std::size_t blockSize_ = 0;
    std::size_t blockUsed_ = 0;
    NameTable names_;
};

// One transmission: the copies of a frame that stations heard within the merge window.
struct Transmission {
    UtcMicroseconds time;      // its earliest copy's
    const std::uint8_t* data;  // its bytes (HeldFrames::Bytes of `first`), to be read in order
    std::uint16_t size;        // of time rather than through the held frames
    std::uint32_t first;       // the held frame of its earliest copy
    std::uint32_t copies;
    std::int32_t stations;
    std::uint32_t firstObserver;  // its observer ids in MergedFrames::observerIds
    std::uint32_t observerCount;
};

struct MergedFrames {
    std::vector<Transmission> transmissions;  // in order of reception time
    std::vector<std::uint32_t> observerIds;
};

inline std::span<const std::uint8_t> BytesOf(const Transmission& transmission) {
    return {transmission.data, transmission.size};
}

// Merges copies of one transmission. Copies with the same bytes belong to one transmission when
// they were received at most `window` after its earliest copy; the next copy after that starts a
// new one. Transmissions come in order of their earliest copy's time, ties in reading order.
// Its stations are the distinct observers named among its copies, plus one for each copy that
// names none; its observers are those names in the order of their first copy.
//
// Frames are told apart by a hash of their bytes, and those whose hashes agree are compared byte
// for byte; the hash can be given (tests give one under which every frame collides).
using FrameHash = std::function<std::uint64_t(std::span<const std::uint8_t>)>;
std::uint64_t DefaultFrameHash(std::span<const std::uint8_t> bytes);
MergedFrames MergeCopies(const HeldFrames& frames, UtcMicroseconds window,
                         const FrameHash& hash = DefaultFrameHash);

}  // namespace morvane
