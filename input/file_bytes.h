#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace morvane {

// A whole file read in one go.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;

    std::string_view View() const { return {data.get(), size}; }
};

// Reads the whole file; on failure returns false and the reason (the system's error text).
bool ReadWholeFile(const std::string& path, FileBytes& bytes, std::string& reason);

}  // namespace morvane
