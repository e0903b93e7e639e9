#pragma once

#include <string>
#include <string_view>

namespace morvane {

// The one rule for the extension of a path: the part of its file name (after the last path
// separator) from the name's last "." on, a leading dot included (".kss" is all extension).
// Empty where the name has no ".".
std::string_view FileExtension(std::string_view path);

// Whether the extension equals the given one (with its dot), case ignored.
bool HasExtension(std::string_view path, std::string_view extension);

// The path with its extension replaced by the new one (which includes its dot); a name without
// "." gets the extension appended. Exports and snapshots are named this way after the input.
std::string ExportPathFor(std::string_view path, std::string_view newExtension);

// The file name without its extension: the base of snapshot file names.
std::string BaseNameOf(std::string_view path);

}  // namespace morvane
