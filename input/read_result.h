#pragma once

#include <string>
#include <vector>

namespace morvane {

// What reading one recording came to.
struct ReadResult {
    enum class Status {
        Read,        // the whole file was read
        Unreadable,  // a text dump that exists but could not be read: no frames, the load goes on
        Failed,      // the load ends at this file
    };
    Status status = Status::Read;
    std::string reason;     // why, for Unreadable and Failed
    int framesDropped = 0;  // complete frames that added no record
    // Entries (lines, objects) of a network export that could not be read: all are counted,
    // the first kReportedEntries are kept as "line N: <reason>".
    int entriesUnreadable = 0;
    std::vector<std::string> entryProblems;
    static constexpr std::size_t kReportedEntries = 100;
};

}  // namespace morvane
