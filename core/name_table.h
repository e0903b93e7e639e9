#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// Distinct names (of ground stations), each held once and numbered from 0 in the order they
// came. A name costs its characters and about 20 bytes more: the names lie end to end in one
// text, found through an open-addressing index of their numbers, so that an export of a
// million stations does not take a string, a hash node and a copy of each.
class NameTable {
  public:
    // The number of the name, which is added if new.
    std::uint32_t Id(std::string_view name);
    // Valid until a name is added or the table cleared.
    std::string_view Name(std::uint32_t id) const {
        return std::string_view(text_).substr(starts_[id], starts_[id + 1] - starts_[id]);
    }
    std::size_t Size() const { return starts_.size() - 1; }
    void Clear();

  private:
    void Grow();

    std::string text_;
    std::vector<std::size_t> starts_{0};  // name i is text_[starts_[i], starts_[i + 1])
    std::vector<std::uint32_t> slots_;    // id + 1 of a name, 0 for none; a power of 2 long
};

}  // namespace morvane
