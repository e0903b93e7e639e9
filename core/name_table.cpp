/*
 * Interns names with linear probing over a power-of-two slot array that holds id + 1, so 0 marks
 * an empty slot. The names lie end to end in one text, and starts_ records where each one ends.
 */
#include "core/name_table.h"

#include <functional>

namespace morvane {

namespace {

std::size_t Hash(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}

}  // namespace

std::uint32_t NameTable::Id(std::string_view name) {
    // At most half the slots in use keeps probe runs short.
    if (2 * (Size() + 1) > slots_.size())
        Grow();
    const std::size_t mask = slots_.size() - 1;
    // The mask works because the size is a power of two, and the loop ends because at least half
    // the slots are empty.
    for (std::size_t slot = Hash(name) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = slots_[slot];
        if (held == 0) {
            const auto id = static_cast<std::uint32_t>(Size());
            text_.append(name);
            starts_.push_back(text_.size());
            slots_[slot] = id + 1;
            return id;
        }
        if (Name(held - 1) == name)
            return held - 1;
    }
}

void NameTable::Grow() {
    // Rehashes every id into a doubled array; ids and text stay as they are, so earlier ids remain
    // valid.
    std::vector<std::uint32_t> slots(slots_.empty() ? 16 : 2 * slots_.size(), 0);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t id = 0; id < Size(); ++id) {
        std::size_t slot = Hash(Name(id)) & mask;
        while (slots[slot] != 0)
            slot = (slot + 1) & mask;
        slots[slot] = id + 1;
    }
    slots_ = std::move(slots);
}

void NameTable::Clear() {
    text_ = std::string();
    // starts_ must keep its leading 0 so that Size() is 0 and Name can still find where id 0
    // starts.
    starts_.assign(1, 0);
    slots_ = std::vector<std::uint32_t>();
}

}  // namespace morvane
