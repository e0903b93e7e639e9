#include "input/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace morvane {

bool ReadWholeFile(const std::string& path, FileBytes& bytes, std::string& reason) {
    // The size first: this also refuses folders and other things that are not files.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        reason = error.message();
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        reason = std::generic_category().message(errno);
        return false;
    }
    bytes.size = static_cast<std::size_t>(size);
    bytes.data = std::make_unique_for_overwrite<char[]>(bytes.size + 1);
    const std::size_t got = std::fread(bytes.data.get(), 1, bytes.size, file);
    const bool readError = std::ferror(file) != 0;
    const int readErrno = errno;
    std::fclose(file);
    if (readError) {
        reason = std::generic_category().message(readErrno);
        return false;
    }
    bytes.size = got;  // a file that shrank meanwhile gives what was there
    return true;
}

}  // namespace morvane
