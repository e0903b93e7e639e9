#pragma once

#include <string>
#include <string_view>

namespace morvane {

// What conf.ini sets: the image folder prefix and whether the snapshot button is offered.
struct Configuration {
    std::string imagePrefix;
    bool snapshotButtonVisible = true;
};

// Applies the lines of conf.ini to the defaults. Keys compare without regard to case; the
// IMAGE_PATH value keeps the case it was written in, since paths are case-sensitive here.
Configuration ParseConfiguration(std::string_view text, Configuration defaults);

// Reads conf.ini at the path; a missing or unreadable file leaves the defaults.
Configuration LoadConfiguration(const std::string& path, Configuration defaults);

}  // namespace morvane
