#include "input/copy_merge.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "core/frame_buffer.h"

namespace morvane {

static_assert(HeldFrames::kFirstBlockSize >= kFrameBufferSize, "a frame fits in any block");

void HeldFrames::Add(const NetworkFrame& frame) {
    const std::size_t size = frame.bytes.size();
    if (blockUsed_ + size > blockSize_) {
        blockSize_ = std::clamp(2 * blockSize_, kFirstBlockSize, kLargestBlockSize);
        blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(blockSize_));
        blockUsed_ = 0;
    }
    std::uint8_t* data = blocks_.back().get() + blockUsed_;
    if (size > 0)
        std::memcpy(data, frame.bytes.data(), size);
    blockUsed_ += size;

    std::uint32_t observer = 0;
    if (!frame.observer.empty())
        observer = names_.Id(frame.observer) + 1;
    frames_.push_back({frame.time, data, observer, static_cast<std::uint16_t>(size)});
}

std::span<const std::uint8_t> HeldFrames::Bytes(std::size_t i) const {
    return {frames_[i].data, frames_[i].size};
}

namespace {

// The frames are read in an order of their own (of kinds of bytes, then of time), far from the
// order in which they were held: asking for a frame a few steps ahead hides the wait for memory.
constexpr std::size_t kPrefetchDistance = 8;

bool SameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

// Numbers the kinds of bytes in reading order (a kind gets its number when its first frame is
// read) through an open-addressing table of the frames' hashes; frames whose hashes agree are
// compared byte for byte. Returns each frame's kind; firstOfKind receives each kind's first
// frame.
std::vector<std::uint32_t> KindsOfBytes(const HeldFrames& frames, const FrameHash& hash,
                                        std::vector<std::uint32_t>& firstOfKind) {
    const std::size_t count = frames.Size();
    std::vector<std::uint64_t> hashes(count);
    for (std::size_t i = 0; i < count; ++i)
        hashes[i] = hash(frames.Bytes(i));
    std::size_t capacity = 16;
    while (capacity < count + count / 2)
        capacity *= 2;
    struct Slot {
        std::uint32_t tag;   // the hash's upper half
        std::uint32_t kind;  // its number + 1; 0: an empty slot
    };
    std::vector<Slot> table(capacity);
    const std::size_t mask = capacity - 1;
    std::vector<std::uint32_t> kinds(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchDistance < count)
            __builtin_prefetch(&table[hashes[i + kPrefetchDistance] & mask]);
        const std::uint64_t h = hashes[i];
        const auto tag = static_cast<std::uint32_t>(h >> 32);
        for (std::size_t at = h & mask;; at = (at + 1) & mask) {
            Slot& slot = table[at];
            if (slot.kind == 0) {
                firstOfKind.push_back(static_cast<std::uint32_t>(i));
                slot = {tag, static_cast<std::uint32_t>(firstOfKind.size())};
                kinds[i] = slot.kind - 1;
                break;
            }
            if (slot.tag == tag &&
                SameBytes(frames.Bytes(firstOfKind[slot.kind - 1]), frames.Bytes(i))) {
                kinds[i] = slot.kind - 1;
                break;
            }
        }
    }
    return kinds;
}

// Builds the transmissions of one kind of bytes, its copies in order of time.
class TransmissionBuilder {
  public:
    TransmissionBuilder(const HeldFrames& frames, UtcMicroseconds window, MergedFrames& merged)
        : frames_(frames),
          window_(window),
          merged_(merged),
          lastSeen_(frames.ObserverCount() + 1) {}

    void AddCopies(std::span<const std::uint32_t> copies) {
        Transmission* current = nullptr;
        UtcMicroseconds start = 0;
        for (const std::uint32_t copy : copies) {
            const UtcMicroseconds time = frames_.Time(copy);
            if (current == nullptr || time - start > window_) {
                const auto bytes = frames_.Bytes(copy);
                merged_.transmissions.push_back(
                    {time, bytes.data(), static_cast<std::uint16_t>(bytes.size()), copy, 0, 0,
                     static_cast<std::uint32_t>(merged_.observerIds.size()), 0});
                current = &merged_.transmissions.back();
                start = time;
                ++serial_;
            }
            ++current->copies;
            const std::uint32_t observer = frames_.ObserverId(copy);
            if (observer == 0) {
                ++current->stations;
            } else if (lastSeen_[observer] != serial_) {
                lastSeen_[observer] = serial_;
                ++current->stations;
                ++current->observerCount;
                merged_.observerIds.push_back(observer);
            }
        }
    }

  private:
    const HeldFrames& frames_;
    UtcMicroseconds window_;
    MergedFrames& merged_;
    // The transmission in which each observer was last counted, so that a station that sent a
    // copy twice counts once.
    std::vector<std::uint64_t> lastSeen_;
    std::uint64_t serial_ = 0;
};

}  // namespace

std::uint64_t DefaultFrameHash(std::span<const std::uint8_t> bytes) {
    return std::hash<std::string_view>()(
        {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

MergedFrames MergeCopies(const HeldFrames& frames, UtcMicroseconds window, const FrameHash& hash) {
    const std::size_t count = frames.Size();
    std::vector<std::uint32_t> firstOfKind;
    std::vector<std::uint32_t> byKind;  // the frames grouped by kind, each kind in reading order
    std::vector<std::uint32_t> kindStart;
    {
        const std::vector<std::uint32_t> kinds = KindsOfBytes(frames, hash, firstOfKind);
        kindStart.assign(firstOfKind.size() + 1, 0);
        for (const std::uint32_t kind : kinds)
            ++kindStart[kind + 1];
        for (std::size_t k = 1; k < kindStart.size(); ++k)
            kindStart[k] += kindStart[k - 1];
        std::vector<std::uint32_t> next(kindStart.begin(), kindStart.end() - 1);
        byKind.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            byKind[next[kinds[i]]++] = static_cast<std::uint32_t>(i);
    }

    MergedFrames merged;
    merged.transmissions.reserve(firstOfKind.size());
    TransmissionBuilder builder(frames, window, merged);
    for (std::size_t k = 0; k + 1 < kindStart.size(); ++k) {
        const std::size_t ahead = kindStart[k] + kPrefetchDistance;
        if (ahead < count)
            frames.Prefetch(byKind[ahead]);
        const std::span<std::uint32_t> copies(byKind.data() + kindStart[k],
                                              kindStart[k + 1] - kindStart[k]);
        // In order of time, then of reading (the frames' numbers), so that ties keep the
        // reading order. A kind may have any number of copies (a beacon that repeats itself).
        if (copies.size() > 1) {
            std::sort(copies.begin(), copies.end(), [&frames](std::uint32_t a, std::uint32_t b) {
                return frames.Time(a) != frames.Time(b) ? frames.Time(a) < frames.Time(b) : a < b;
            });
        }
        builder.AddCopies(copies);
    }
    std::sort(merged.transmissions.begin(), merged.transmissions.end(),
              [](const Transmission& a, const Transmission& b) {
                  return a.time != b.time ? a.time < b.time : a.first < b.first;
              });
    return merged;
}

}  // namespace morvane
