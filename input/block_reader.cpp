#include "input/block_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace morvane {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool ReadInBlocks(const std::string& path, const BlockConsumer& consume, std::string& reason,
                  std::size_t blockSize) {
    // Folders and other things that are not files are refused here.
    std::error_code error;
    static_cast<void>(std::filesystem::file_size(path, error));
    if (error) {
        reason = error.message();
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        reason = std::generic_category().message(errno);
        return false;
    }
    std::size_t capacity = std::max<std::size_t>(blockSize, 1);
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t filled = 0;  // unconsumed bytes at the buffer's start
    while (true) {
        if (filled == capacity) {
            // A unit longer than the buffer: make room for it.
            auto larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
            std::memcpy(larger.get(), buffer.get(), filled);
            buffer = std::move(larger);
            capacity *= 2;
        }
        const std::size_t got = std::fread(buffer.get() + filled, 1, capacity - filled, file.get());
        if (got == 0 && std::ferror(file.get())) {
            reason = std::generic_category().message(errno);
            return false;
        }
        filled += got;
        const bool atEnd = got == 0 && std::feof(file.get());
        const std::size_t consumed = consume({buffer.get(), filled}, atEnd);
        if (atEnd)
            return true;
        std::memmove(buffer.get(), buffer.get() + consumed, filled - consumed);
        filled -= consumed;
    }
}

}  // namespace morvane
