#pragma once

#include <string>
#include <string_view>

#include "plot/record_times.h"

namespace morvane {

struct RecordLookup {
    int record = 0;  // 1-based; 0 when not found
    std::string problem;
};

// The record a user asked for: a record number 1..count ("#" before it allowed), or a UTC time
// (see ParseUtcText), which finds the record received nearest to it (the earlier of two equally
// near). times: the time axis of the same records.
RecordLookup FindRecord(std::string_view text, int count, const TimeAxisRows& times);

}  // namespace morvane
