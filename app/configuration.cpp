/*
 * Parses conf.ini text line by line into a Configuration. It starts from the given defaults, which
 * any line without a known key leaves unchanged.
 */
#include "app/configuration.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace morvane {

namespace {

// Only spaces are trimmed, so a tab around a key or value stays part of it.
std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // Example: "  ab " gives first 2 and last 3, so substr(2, 2) yields "ab".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

void ApplyLine(std::string_view line, Configuration& configuration) {
    if (line.empty() || line[0] == '#')
        return;  // a comment
    // A line without '=' is ignored. Only the first '=' splits the line, so a value may itself
    // contain '='.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return;
    const std::string key = Upper(TrimSpaces(line.substr(0, equals)));
    const std::string_view value = TrimSpaces(line.substr(equals + 1));
    if (key == "IMAGE_PATH") {
        configuration.imagePrefix = std::string(value);
    } else if (key == "SCREENSHOT") {
        // Any value other than YES, in any case, hides the button.
        configuration.snapshotButtonVisible = Upper(value) == "YES";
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
        // A CR followed directly by LF is consumed as one line break. An empty line would also be
        // skipped by ApplyLine.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return defaults;
}

Configuration LoadConfiguration(const std::string& path, Configuration defaults) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return defaults;
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    return ParseConfiguration(text, std::move(defaults));
}

}  // namespace morvane
