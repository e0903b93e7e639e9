#pragma once

#include <string>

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
};

}  // namespace morvane
