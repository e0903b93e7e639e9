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

// What reading conf.ini came to: the configuration, which is the defaults where the file is
// missing or cannot be read, and why a file that exists could not be read.
struct ConfigurationResult {
    Configuration configuration;
    std::string problem;
};

// Reads conf.ini at the path. A missing file leaves the defaults silently; one that cannot be
// read (a folder, no permission, a read error part-way, UTF-16 text) leaves them too, with
// the reason.
ConfigurationResult LoadConfiguration(const std::string& path, Configuration defaults);

}  // namespace morvane
