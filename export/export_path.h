#pragma once

#include <string>

namespace morvane {

// The input path with the extension of its file name (from the name's last "." on) replaced by
// the new extension, which includes its dot. A name without "." gets the extension appended.
std::string ExportPathFor(const std::string& inputPath, const std::string& newExtension);

// The file name of a path without its extension: the base of snapshot file names.
std::string BaseNameOf(const std::string& path);

}  // namespace morvane
