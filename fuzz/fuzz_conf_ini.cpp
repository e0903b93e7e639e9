// conf.ini on any bytes: the image prefix is a value from the text, trimmed, within one line, and
// the three line endings read alike.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "input/configuration.h"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Configuration defaults{"/defaults/", true};
    const Configuration read = ParseConfiguration(text, defaults);
    const std::string& prefix = read.imagePrefix;
    if (prefix != defaults.imagePrefix) {
        fuzz::Check(text.find(prefix) != std::string_view::npos,
                    "the image prefix comes from the text");
        fuzz::Check(prefix.find_first_of("\r\n") == std::string::npos,
                    "the image prefix lies within one line");
        fuzz::Check(prefix.empty() || (prefix.front() != ' ' && prefix.back() != ' '),
                    "the image prefix is trimmed");
    }
    // CR LF and a CR alone end a line as LF does; an extra empty line changes nothing.
    std::string lineFeeds(text);
    std::replace(lineFeeds.begin(), lineFeeds.end(), '\r', '\n');
    const Configuration again = ParseConfiguration(lineFeeds, defaults);
    fuzz::Check(again.imagePrefix == read.imagePrefix &&
                    again.snapshotButtonVisible == read.snapshotButtonVisible,
                "CR LF, CR and LF end lines alike");
    return 0;
}
