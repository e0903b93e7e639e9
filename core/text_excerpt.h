#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane {

// Messages quote what the user gave only this far, so that a line of any length costs a short
// message.
inline constexpr std::size_t kExcerptLength = 80;

// The first kExcerptLength characters of a piece of input as a message quotes it, "..." after
// them when there is more; control characters become '?', since the text ends up in a status
// line or on a terminal.
inline std::string Excerpt(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, kExcerptLength)) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte == 0x7f ? '?' : c;
    }
    if (text.size() > kExcerptLength)
        out += "...";
    return out;
}

// The excerpt in single quotes.
inline std::string Quoted(std::string_view text) {
    return "'" + Excerpt(text) + "'";
}

}  // namespace morvane
