#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// No output is ever written onto a file of the current load (the files read, or the live record
// file). Files are compared by what they are, not by how their paths are spelled: the same device
// and inode, so that links, "./" and "../" count.

// Whether the output path names the existing regular file `kept`. Devices, FIFOs and terminals
// never count: writing to them destroys nothing.
bool WritesOnto(const std::string& output, const std::string& kept);

// The first of the kept files that the output would write onto; none where it hits none.
std::optional<std::string> KeptFileHitBy(const std::string& output,
                                         const std::vector<std::string>& kept);

// An output named after the input: its files are stem + each extension (a snapshot has a BMP and
// the PNG made from it). Where one of them would be a kept file, the tag goes after the stem
// ("pass" + ".eps" + ".csv"), and then the tag with a number ("pass.eps2.csv", ...), the first
// whose files are none of the kept ones. With `alwaysTagged` the tag is there from the start
// ("pass.uhf.csv", then "pass.uhf2.csv").
struct NamedOutput {
    std::string_view tag;
    std::vector<std::string_view> extensions;
    bool alwaysTagged = false;
};

struct OutputStem {
    std::string stem;
    bool renamed = false;  // the usual stem would have written onto a kept file
};

// None only where no free name was found among the first thousand tagged ones.
std::optional<OutputStem> StemAvoiding(const std::string& stem, const NamedOutput& output,
                                       const std::vector<std::string>& kept);

}  // namespace morvane
