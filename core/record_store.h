#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/telemetry_record.h"

namespace morvane {

// The decoded records of one beacon kind, numbered from 1. A reset sets only the count; the next
// load overwrites records in place, and a record above the count keeps what an earlier load left.
// The store grows in fixed-size chunks, so records never move and growth copies nothing.
// All-zero bytes are a valid empty record, and records need no destruction.
static_assert(std::is_trivially_copyable_v<TelemetryRecord> &&
              std::is_trivially_destructible_v<TelemetryRecord>);

class RecordStore {
  public:
    static constexpr int kInitialCapacity = 1000;

    RecordStore();

    int Count() const { return count_; }
    // Records that exist (1..Capacity()), whether or not they belong to the current load.
    int Capacity() const { return static_cast<int>(chunks_.size()) * kChunkSize; }

    // Record n (1-based), or nullptr where no such record exists.
    const TelemetryRecord* Record(int n) const;

    // Raises the count and returns the record at the new count, stamped with the timestamp.
    TelemetryRecord& Append(const TimestampText& timestamp);
    void ResetCount() {
        count_ = 0;
        ++generation_;
    }
    // Changes with every append and reset: whoever keeps something derived from the records can
    // tell whether it is still current.
    std::uint64_t Generation() const { return generation_; }

    // A point in the store's history. Whoever derives something from records 1..count can ask
    // later whether records were only appended since, and then carry on from count + 1.
    struct Mark {
        std::uint64_t generation = 0;
        int count = 0;
    };
    Mark Now() const { return {generation_, count_}; }
    // True when no reset came after the mark, so records 1..mark.count are unchanged. The
    // generation grows by one with every append and every reset: only appends explain a growth
    // that equals the growth of the count.
    bool OnlyAppendedSince(const Mark& mark) const {
        return count_ >= mark.count &&
               generation_ - mark.generation == static_cast<std::uint64_t>(count_ - mark.count);
    }

  private:
    static constexpr int kChunkSize = 1024;
    // Chunks come zeroed from calloc: the system hands out zero pages, and only the records
    // that are appended ever get touched.
    struct FreeChunk {
        void operator()(TelemetryRecord* chunk) const { std::free(chunk); }
    };
    using Chunk = std::unique_ptr<TelemetryRecord[], FreeChunk>;

    void AddChunk();
    TelemetryRecord& At(int n) { return chunks_[(n - 1) / kChunkSize][(n - 1) % kChunkSize]; }

    std::vector<Chunk> chunks_;
    int count_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace morvane
