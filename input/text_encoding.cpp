/*
 * Names the wide encoding of a text from its first four bytes: by byte order mark first, then by
 * where NUL bytes fall. WideTextRefusal turns that name into a message for the user; an empty name
 * means the text may be read.
 */
#include "input/text_encoding.h"

namespace morvane {

std::string_view WideTextEncoding(std::string_view start) {
    // Only the first kEncodingSniffBytes count. A shorter text keeps all it has, so the four-byte
    // patterns below apply only when four bytes are there.
    start = start.substr(0, kEncodingSniffBytes);
    using namespace std::string_view_literals;
    // UTF-32's little-endian mark begins with UTF-16's: it goes first.
    if (start.starts_with("\xFF\xFE\0\0"sv))
        return "UTF-32LE";
    if (start.starts_with("\0\0\xFE\xFF"sv))
        return "UTF-32BE";
    if (start.starts_with("\xFF\xFE"sv))
        return "UTF-16LE";
    if (start.starts_with("\xFE\xFF"sv))
        return "UTF-16BE";
    // Without a mark, a text holding no NUL is taken as readable; this is also where any text
    // shorter than four bytes without a NUL ends.
    if (start.find('\0') == std::string_view::npos)
        return {};
    // The NUL patterns need all four bytes: "A\0\0\0" is one UTF-32LE unit, "\0A\0B" is UTF-16BE.
    if (start.size() == 4) {
        const auto nul = [&](std::size_t i) { return start[i] == '\0'; };
        if (!nul(0) && nul(1) && nul(2) && nul(3))
            return "UTF-32LE";
        if (nul(0) && nul(1) && nul(2) && !nul(3))
            return "UTF-32BE";
        if (nul(0) && !nul(1) && nul(2))
            return "UTF-16BE";
        if (!nul(0) && nul(1) && !nul(2))
            return "UTF-16LE";
    }
    // A NUL that fits no pattern, or a NUL among fewer than four bytes, still refuses the text,
    // naming both families.
    return "UTF-16 or UTF-32";
}

std::string WideTextRefusal(std::string_view start) {
    const std::string_view encoding = WideTextEncoding(start);
    if (encoding.empty())
        return {};
    return "the file is " + std::string(encoding) + " text, which is not read: save it as UTF-8";
}

}  // namespace morvane
