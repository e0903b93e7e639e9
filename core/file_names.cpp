/*
 * Splits a path at its last separator and its last dot. A dot counts only when it lies inside the
 * file name, so "dir.v2/file" has no extension; on Windows both slash kinds separate.
 */
#include "core/file_names.h"

#include <algorithm>

namespace morvane {

namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "\\/";
#else
constexpr std::string_view kSeparators = "/";
#endif

std::size_t FileNameStart(std::string_view path) {
    const std::size_t separator = path.find_last_of(kSeparators);
    return separator == std::string_view::npos ? 0 : separator + 1;
}

// Where the extension starts; the path's size where there is none.
std::size_t ExtensionStart(std::string_view path) {
    const std::size_t dot = path.find_last_of('.');
    // A dot in a directory name lies before the name start and is ignored: "a.b/c" gives 5, its
    // size, so it has no extension.
    return dot != std::string_view::npos && dot >= FileNameStart(path) ? dot : path.size();
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view FileExtension(std::string_view path) {
    return path.substr(ExtensionStart(path));
}

bool HasExtension(std::string_view path, std::string_view extension) {
    const std::string_view own = FileExtension(path);
    // Case is folded for ASCII letters only, and the lengths must match: "X.CSV" matches ".csv",
    // but "x.csv.gz" does not.
    return std::equal(own.begin(), own.end(), extension.begin(), extension.end(),
                      [](char a, char b) { return Lower(a) == Lower(b); });
}

std::string ExportPathFor(std::string_view path, std::string_view newExtension) {
    std::string out(path.substr(0, ExtensionStart(path)));
    out += newExtension;
    return out;
}

std::string BaseNameOf(std::string_view path) {
    const std::size_t nameStart = FileNameStart(path);
    // For "dir/pass.kss" the name starts at 4 and the extension at 8, giving "pass".
    return std::string(path.substr(nameStart, ExtensionStart(path) - nameStart));
}

}  // namespace morvane
