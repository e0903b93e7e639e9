#include "core/record_store.h"

namespace morvane {

RecordStore::RecordStore() {
    while (Capacity() < kInitialCapacity) {
        chunks_.push_back(std::make_unique<Chunk>());
    }
}

const TelemetryRecord* RecordStore::Record(int n) const {
    if (n < 1 || n > Capacity()) {
        return nullptr;
    }
    return &(*chunks_[(n - 1) / kChunkSize])[(n - 1) % kChunkSize];
}

TelemetryRecord& RecordStore::Append(const TimestampText& timestamp) {
    if (count_ == Capacity()) {
        chunks_.push_back(std::make_unique<Chunk>());
    }
    ++count_;
    TelemetryRecord& record = At(count_);
    record.timestamp = timestamp;
    return record;
}

}  // namespace morvane
