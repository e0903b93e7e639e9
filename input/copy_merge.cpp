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
    const std::uint64_t position = (blocks_.size() - 1) * kBlockSize + blockUsed_;
    if (size > 0)
        std::memcpy(blocks_.back().get() + blockUsed_, frame.bytes.data(), size);
    blockUsed_ += size;

    std::uint32_t observer = 0;
    if (!frame.observer.empty()) {
        const auto [at, added] = ids_.try_emplace(std::string(frame.observer),
                                                  static_cast<std::uint32_t>(names_.size() + 1));
        if (added)
            names_.push_back(at->first);
        observer = at->second;
    }
    frames_.push_back({frame.time, position, observer, static_cast<std::uint16_t>(size)});
}

std::span<const std::uint8_t> HeldFrames::Bytes(std::size_t i) const {
    const Held& held = frames_[i];
    return {blocks_[held.position / kBlockSize].get() + held.position % kBlockSize, held.size};
}

namespace {

struct SortKey {
    std::uint64_t hash;
    UtcMicroseconds time;
    std::uint32_t index;
};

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

    void AddCopies(std::span<const std::uint32_t> copies) {
        Transmission* current = nullptr;
        UtcMicroseconds start = 0;
        for (const std::uint32_t copy : copies) {
            const UtcMicroseconds time = frames_.Time(copy);
            if (current == nullptr || time - start > window_) {
                merged_.transmissions.push_back(
                    {time, copy, 0, 0, static_cast<std::uint32_t>(merged_.observerIds.size()), 0});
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

MergedFrames MergeCopies(const HeldFrames& frames, UtcMicroseconds window) {
    const std::size_t count = frames.Size();
    std::vector<SortKey> keys(count);
    const std::hash<std::string_view> hash;
    for (std::size_t i = 0; i < count; ++i) {
        const auto bytes = frames.Bytes(i);
        keys[i] = {hash({reinterpret_cast<const char*>(bytes.data()), bytes.size()}),
                   frames.Time(i), static_cast<std::uint32_t>(i)};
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
    std::vector<std::uint32_t> copies;
    std::vector<bool> taken;
    for (std::size_t runStart = 0; runStart < count;) {
        std::size_t runEnd = runStart + 1;
        while (runEnd < count && keys[runEnd].hash == keys[runStart].hash)
            ++runEnd;
        // Equal hashes nearly always mean equal bytes; where they do not, each kind of bytes in
        // the run is taken apart, keeping the order of time.
        taken.assign(runEnd - runStart, false);
        for (std::size_t first = runStart; first < runEnd; ++first) {
            if (taken[first - runStart])
                continue;
            const auto bytes = frames.Bytes(keys[first].index);
            copies.clear();
            for (std::size_t k = first; k < runEnd; ++k) {
                if (!taken[k - runStart] && SameBytes(frames.Bytes(keys[k].index), bytes)) {
                    taken[k - runStart] = true;
                    copies.push_back(keys[k].index);
                }
            }
            builder.AddCopies(copies);
        }
        runStart = runEnd;
    }
    std::vector<SortKey>().swap(keys);

    std::sort(merged.transmissions.begin(), merged.transmissions.end(),
              [](const Transmission& a, const Transmission& b) {
                  return a.time != b.time ? a.time < b.time : a.first < b.first;
              });
    merged.transmissions.shrink_to_fit();
    return merged;
}

}  // namespace morvane
