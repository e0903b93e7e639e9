#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace morvane {

// Takes the data read so far that has not been consumed yet; returns how many bytes from its
// start it has consumed. atEnd: the file has no more data, so everything should be consumed.
using BlockConsumer = std::function<std::size_t(std::string_view data, bool atEnd)>;

constexpr std::size_t kDefaultBlockSize = 1 << 20;

// Reads a file block by block into one reused buffer, so that a recording of any size costs the
// same memory; what a block leaves unconsumed (a line or frame cut by the block's end) comes
// first in the next. The buffer grows only for a unit longer than a block. On failure returns
// false and the reason (the system's error text).
bool ReadInBlocks(const std::string& path, const BlockConsumer& consume, std::string& reason,
                  std::size_t blockSize = kDefaultBlockSize);

// ReadInBlocks on bytes already in memory: the consumer sees the blocks that a file of these
// bytes would give.
void ConsumeInBlocks(std::string_view data, const BlockConsumer& consume,
                     std::size_t blockSize = kDefaultBlockSize);

}  // namespace morvane
