/*
 * Keeps records in calloc-zeroed chunks of 1024, indexed by dividing the 1-based number; the
 * constructor adds chunks until at least 1000 records exist, which one chunk already gives.
 */
#include "core/record_store.h"

#include <new>

namespace morvane {

RecordStore::RecordStore() {
    while (Capacity() < kInitialCapacity) {
        AddChunk();
    }
}

void RecordStore::AddChunk() {
    void* memory = std::calloc(kChunkSize, sizeof(TelemetryRecord));
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    chunks_.emplace_back(static_cast<TelemetryRecord*>(memory));
}

const TelemetryRecord* RecordStore::Record(int n) const {
    // Any record up to the capacity is returned, not only those under the count.
    if (n < 1 || n > Capacity()) {
        return nullptr;
    }
    return &chunks_[(n - 1) / kChunkSize][(n - 1) % kChunkSize];
}

TelemetryRecord& RecordStore::Append(const TimestampText& timestamp) {
    if (count_ == Capacity()) {
        AddChunk();
    }
    ++count_;
    // The generation rises together with the count, so OnlyAppendedSince stays true across
    // appends.
    ++generation_;
    TelemetryRecord& record = At(count_);
    record.timestamp = timestamp;
    return record;
}

}  // namespace morvane
