/*
 * Reads conf.ini into a Configuration. LoadConfiguration gathers the whole file, refuses wide
 * text, and passes it to ParseConfiguration, which splits it into lines and lets ApplyLine change
 * a copy of the defaults. Lines without '=' and unknown keys change nothing, and a later line with
 * the same key overrides an earlier one.
 */
#include "input/configuration.h"

#include <filesystem>

#include "core/ascii_case.h"
#include "input/block_reader.h"
#include "input/text_encoding.h"

namespace morvane {

namespace {

// Only spaces are trimmed, not tabs: "  a b " gives "a b", and all spaces give an empty view.
std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void ApplyLine(std::string_view line, Configuration& configuration) {
    if (line.empty() || line[0] == '#')
        return;  // a comment
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return;
    const std::string key = AsciiUpper(TrimSpaces(line.substr(0, equals)));
    const std::string_view value = TrimSpaces(line.substr(equals + 1));
    if (key == "IMAGE_PATH") {
        configuration.imagePrefix = std::string(value);
    } else if (key == "SCREENSHOT") {
        // Any value other than YES in any case, an empty one included, hides the button.
        configuration.snapshotButtonVisible = AsciiUpper(value) == "YES";
    }
}

}  // namespace

Configuration ParseConfiguration(std::string_view text, Configuration defaults) {
    // Lines end with CR LF, LF, or a CR alone.
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ApplyLine(line, defaults);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
        // CR LF counts as one break. "a\r\rb" gives an empty line between a and b, which ApplyLine
        // ignores.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return defaults;
}

ConfigurationResult LoadConfiguration(const std::string& path, Configuration defaults) {
    std::error_code error;
    // A missing file gives an empty problem, while a failing existence check gives its error text.
    if (!std::filesystem::exists(path, error))
        return {std::move(defaults), error ? error.message() : std::string()};
    std::string text;
    std::string reason;
    const bool read = ReadInBlocks(
        path,
        [&text](std::string_view data, bool) {
            // Every byte is consumed at once, so the block buffer never has to grow.
            text += data;
            return data.size();
        },
        reason);
    if (!read)
        return {std::move(defaults), reason};
    if (std::string refusal = WideTextRefusal(text); !refusal.empty())
        return {std::move(defaults), std::move(refusal)};
    return {ParseConfiguration(text, std::move(defaults)), {}};
}

}  // namespace morvane
