/*
 * Picks output names that do not land on a kept file. Candidate stems are tried in order: bare,
 * tagged, then tagged with a number from 2 up to 1000. A stem is accepted only when none of its
 * extensions would write onto a kept file.
 */
#include "core/output_paths.h"

#include <filesystem>
#include <system_error>

namespace morvane {

namespace {

constexpr int kTaggedNames = 1000;

// Number 0 is the bare stem, 1 adds the tag alone, and larger numbers append the number: "pass",
// "pass.eps", "pass.eps2".
std::string Tagged(const std::string& stem, std::string_view tag, int number) {
    if (number == 0)
        return stem;
    std::string out = stem + "." + std::string(tag);
    if (number > 1)
        out += std::to_string(number);
    return out;
}

bool AnyHit(const std::string& stem, const NamedOutput& output,
            const std::vector<std::string>& kept) {
    for (std::string_view extension : output.extensions) {
        if (KeptFileHitBy(stem + std::string(extension), kept))
            return true;
    }
    return false;
}

}  // namespace

bool WritesOnto(const std::string& output, const std::string& kept) {
    namespace fs = std::filesystem;
    std::error_code error;
    // A kept file that is missing or not a regular file, or any error while checking it, counts as
    // no hit.
    if (!fs::is_regular_file(kept, error))
        return false;
    const bool same = fs::equivalent(output, kept, error);
    // Any error from equivalent counts as no hit, whatever `same` holds.
    return !error && same;
}

std::optional<std::string> KeptFileHitBy(const std::string& output,
                                         const std::vector<std::string>& kept) {
    for (const std::string& file : kept) {
        if (WritesOnto(output, file))
            return file;
    }
    return std::nullopt;
}

std::optional<OutputStem> StemAvoiding(const std::string& stem, const NamedOutput& output,
                                       const std::vector<std::string>& kept) {
    const int first = output.alwaysTagged ? 1 : 0;
    for (int number = first; number <= kTaggedNames; ++number) {
        std::string candidate = Tagged(stem, output.tag, number);
        if (!AnyHit(candidate, output, kept))
            return OutputStem{std::move(candidate), number != first};
    }
    return std::nullopt;
}

}  // namespace morvane
