#include "input/copy_merge.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace morvane {

void HeldFrames::Add(const NetworkFrame& frame) {
    const std::size_t size = frame.bytes.size();
    if (blocks_.empty() || blockUsed_ + size > kBlockSize) {
        blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(kBlockSize));
        blockUsed_ = 0;
    }
    std::uint8_t* data = blocks_.back().get() + blockUsed_;
    if (size > 0)
        std::memcpy(data, frame.bytes.data(), size);
    blockUsed_ += size;

    std::uint32_t observer = 0;
    if (!frame.observer.empty()) {
        const auto [at, added] = ids_.try_emplace(std::string(frame.observer),
                                                  static_cast<std::uint32_t>(names_.size() + 1));
        if (added)
            names_.push_back(at->first);
        observer = at->second;
    }
    frames_.push_back({frame.time, data, observer, static_cast<std::uint16_t>(size)});
}

std::span<const std::uint8_t> HeldFrames::Bytes(std::size_t i) const {
    return {frames_[i].data, frames_[i].size};
}

namespace {

struct SortKey {
    std::uint64_t hash;
    UtcMicroseconds time;
    const std::uint8_t* data;
    std::uint32_t index;
    std::uint16_t size;
    std::span<const std::uint8_t> Bytes() const { return {data, size}; }
};

// The frames are read in an order of their own (of bytes, then of time), far from the order in
// which they were held: asking for the bytes a few steps ahead hides the wait for memory.
constexpr std::size_t kPrefetchDistance = 8;

void Prefetch(const std::uint8_t* data) {
    __builtin_prefetch(data);
    __builtin_prefetch(data + 64);
}

bool SameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

// Builds the transmissions of one kind of bytes, its copies in order of time.
class TransmissionBuilder {
  public:
    TransmissionBuilder(const HeldFrames& frames, UtcMicroseconds window, MergedFrames& merged)
        : frames_(frames),
          window_(window),
          merged_(merged),
          lastSeen_(frames.ObserverCount() + 1) {}

    // Copies of one kind of bytes, in order of time.
    void AddCopies(std::span<const SortKey* const> copies) {
        Transmission* current = nullptr;
        UtcMicroseconds start = 0;
        for (const SortKey* copy : copies) {
            const UtcMicroseconds time = copy->time;
            if (current == nullptr || time - start > window_) {
                merged_.transmissions.push_back(
                    {time, copy->data, copy->size, copy->index, 0, 0,
                     static_cast<std::uint32_t>(merged_.observerIds.size()), 0});
                current = &merged_.transmissions.back();
                start = time;
                ++serial_;
            }
            ++current->copies;
            const std::uint32_t observer = frames_.ObserverId(copy->index);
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

MergedFrames MergeCopies(const HeldFrames& frames, UtcMicroseconds window) {
    const std::size_t count = frames.Size();
    std::vector<SortKey> keys(count);
    const std::hash<std::string_view> hash;
    for (std::size_t i = 0; i < count; ++i) {
        const auto bytes = frames.Bytes(i);
        keys[i] = {hash({reinterpret_cast<const char*>(bytes.data()), bytes.size()}),
                   frames.Time(i), bytes.data(), static_cast<std::uint32_t>(i),
                   static_cast<std::uint16_t>(bytes.size())};
    }
    // Copies of the same bytes together, each kind in order of time, then of reading.
    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.hash != b.hash)
            return a.hash < b.hash;
        if (a.time != b.time)
            return a.time < b.time;
        return a.index < b.index;
    });

    MergedFrames merged;
    merged.transmissions.reserve(count);
    TransmissionBuilder builder(frames, window, merged);
    std::vector<const SortKey*> copies;
    std::vector<bool> taken;
    for (std::size_t runStart = 0; runStart < count;) {
        std::size_t runEnd = runStart + 1;
        while (runEnd < count && keys[runEnd].hash == keys[runStart].hash)
            ++runEnd;
        for (std::size_t ahead = runEnd; ahead < std::min(count, runEnd + kPrefetchDistance);
             ++ahead)
            Prefetch(keys[ahead].data);
        if (runEnd - runStart == 1) {
            copies.assign(1, &keys[runStart]);
            builder.AddCopies(copies);
            runStart = runEnd;
            continue;
        }
        // Equal hashes nearly always mean equal bytes; where they do not, each kind of bytes in
        // the run is taken apart, keeping the order of time.
        taken.assign(runEnd - runStart, false);
        for (std::size_t first = runStart; first < runEnd; ++first) {
            if (taken[first - runStart])
                continue;
            copies.clear();
            for (std::size_t k = first; k < runEnd; ++k) {
                if (!taken[k - runStart] && SameBytes(keys[k].Bytes(), keys[first].Bytes())) {
                    taken[k - runStart] = true;
                    copies.push_back(&keys[k]);
                }
            }
            builder.AddCopies(copies);
        }
        runStart = runEnd;
    }
    std::sort(merged.transmissions.begin(), merged.transmissions.end(),
              [](const Transmission& a, const Transmission& b) {
                  return a.time != b.time ? a.time < b.time : a.first < b.first;
              });
    merged.transmissions.shrink_to_fit();
    return merged;
}

}  // namespace morvane
