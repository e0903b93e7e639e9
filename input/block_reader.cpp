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

// What one read from a source gave.
struct Chunk {
    std::size_t got = 0;
    bool failed = false;
    bool atEnd = false;  // nothing was got because the source has no more
};

// The block loop shared by files and memory. read(destination, room) fills up to room bytes.
template <typename Read>
bool RunBlocks(Read&& read, const BlockConsumer& consume, std::size_t blockSize,
               std::string& reason) {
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
        const Chunk chunk = read(buffer.get() + filled, capacity - filled);
        if (chunk.failed) {
            reason = std::generic_category().message(errno);
            return false;
        }
        filled += chunk.got;
        const std::size_t consumed = consume({buffer.get(), filled}, chunk.atEnd);
        if (chunk.atEnd)
            return true;
        std::memmove(buffer.get(), buffer.get() + consumed, filled - consumed);
        filled -= consumed;
    }
}

}  // namespace

bool ReadInBlocks(const std::string& path, const BlockConsumer& consume, std::string& reason,
                  std::size_t blockSize) {
    // Folders and other things that are not files are refused here.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        reason = error.message();
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        reason = std::generic_category().message(errno);
        return false;
    }
    const auto read = [&file](char* destination, std::size_t room) {
        Chunk chunk;
        chunk.got = std::fread(destination, 1, room, file.get());
        chunk.failed = chunk.got == 0 && std::ferror(file.get());
        chunk.atEnd = chunk.got == 0 && std::feof(file.get());
        return chunk;
    };
    // A small file needs no more than its size (and one byte to see its end at once); should it
    // grow meanwhile, the buffer grows with it.
    const std::size_t bufferSize =
        static_cast<std::size_t>(std::min<std::uintmax_t>(blockSize, size + 1));
    return RunBlocks(read, consume, bufferSize, reason);
}

void ConsumeInBlocks(std::string_view data, const BlockConsumer& consume, std::size_t blockSize) {
    const auto read = [&data](char* destination, std::size_t room) {
        Chunk chunk;
        chunk.got = std::min(room, data.size());
        if (chunk.got > 0)
            std::memcpy(destination, data.data(), chunk.got);
        data.remove_prefix(chunk.got);
        chunk.atEnd = chunk.got == 0;
        return chunk;
    };
    std::string unused;
    RunBlocks(read, consume, blockSize, unused);
}

}  // namespace morvane
