/*
 * Finds a file name's extension by the last separator and the last dot after it, so a dot in a
 * directory name is never taken for an extension. On Windows, both kinds of slash count as
 * separators.
 */
#include "export/export_path.h"

namespace morvane {

namespace {

#ifdef _WIN32
constexpr const char* kSeparators = "\\/";
#else
constexpr const char* kSeparators = "/";
#endif

std::size_t FileNameStart(const std::string& path) {
    const std::size_t separator = path.find_last_of(kSeparators);
    return separator == std::string::npos ? 0 : separator + 1;
}

// Position of the file name's extension, or npos where the name has no ".".
std::size_t ExtensionStart(const std::string& path) {
    const std::size_t nameStart = FileNameStart(path);
    const std::size_t dot = path.find_last_of('.');
    // A dot before the name's start belongs to a directory: for "dir.v2/data" this gives npos, and
    // the new extension is appended.
    return dot != std::string::npos && dot >= nameStart ? dot : std::string::npos;
}

}  // namespace

std::string ExportPathFor(const std::string& inputPath, const std::string& newExtension) {
    return inputPath.substr(0, ExtensionStart(inputPath)) + newExtension;
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t nameStart = FileNameStart(path);
    const std::size_t extension = ExtensionStart(path);
    // Only the last dot counts, so "/a/b.tar.gz" gives "b.tar".
    return path.substr(nameStart,
                       extension == std::string::npos ? std::string::npos : extension - nameStart);
}

}  // namespace morvane
