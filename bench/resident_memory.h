#pragma once

#include <fstream>
#include <string>

namespace morvane::bench {

// The process's resident set in KiB, from /proc; -1 where it cannot be read.
inline long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace morvane::bench
