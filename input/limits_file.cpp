#include "input/limits_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/channel_catalogue.h"
#include "input/block_reader.h"

namespace morvane {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::size_t kQuotedLength = 40;
constexpr const char* kBoundNames[4] = {"red_low", "yellow_low", "yellow_high", "red_high"};
constexpr const char* kLineForm = "<channel> = red_low, yellow_low, yellow_high, red_high";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A piece of the line as a problem quotes it: short, and without control characters, since it
// ends up in a status line or on a terminal.
std::string Quoted(std::string_view text) {
    std::string out = "'";
    for (char c : text.substr(0, kQuotedLength)) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte == 0x7f ? '?' : c;
    }
    if (text.size() > kQuotedLength)
        out += "...";
    return out + "'";
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

// The channel a name stands for, or -1 and why not.
int FindChannel(std::string_view name, std::string& problem) {
    if (std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int channel = -1;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), channel);
        if (error != std::errc() || channel >= kChannelCount) {
            problem = "there is no channel " + std::string(name.substr(0, kQuotedLength)) +
                      " (channels are 0 to " + std::to_string(kChannelCount - 1) + ")";
            return -1;
        }
        return channel;
    }
    std::vector<int> matches;
    for (const ChannelEntry& entry : ChannelCatalogue()) {
        if (EqualIgnoringAsciiCase(entry.caption, name))
            matches.push_back(entry.number);
    }
    if (matches.empty()) {
        problem = "unknown channel " + Quoted(name);
        return -1;
    }
    if (matches.size() > 1) {
        problem = Quoted(name) + " is the caption of channels";
        for (std::size_t i = 0; i < matches.size(); ++i)
            problem += (i == 0                    ? " "
                        : i + 1 == matches.size() ? " and "
                                                  : ", ") +
                       std::to_string(matches[i]);
        problem += ": name the channel by its number";
        return -1;
    }
    return matches.front();
}

// One bound: empty is no bound (noBound), otherwise a finite number in the C locale.
bool ReadBound(std::string_view text, int index, double noBound, double& bound,
               std::string& problem) {
    if (text.empty()) {
        bound = noBound;
        return true;
    }
    std::string_view digits = text;
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-')
        digits.remove_prefix(1);  // from_chars takes no plus sign
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bound);
    const std::string named = std::string(kBoundNames[index]) + " " + Quoted(text);
    if (error == std::errc::result_out_of_range) {
        problem = named + " is out of range";
        return false;
    }
    if (error != std::errc() || end != digits.data() + digits.size()) {
        problem = named + " is not a number";
        return false;
    }
    if (!std::isfinite(bound)) {
        problem = named + " is not a finite number (leave it empty for no bound)";
        return false;
    }
    return true;
}

class LimitsParser {
  public:
    explicit LimitsParser(std::string_view fileName) : fileName_(fileName) {}

    void Line(std::string_view line, int number) {
        std::string problem;
        if (!Apply(Trim(line), number, problem))
            parsed_.problems.push_back({std::string(fileName_), number, std::move(problem)});
    }
    ParsedLimits Take() { return std::move(parsed_); }

  private:
    bool Apply(std::string_view line, int number, std::string& problem) {
        if (line.empty() || line.front() == '#')
            return true;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            problem = std::string("expected ") + kLineForm + ", found " + Quoted(line);
            return false;
        }
        const std::string_view name = Trim(line.substr(0, equals));
        std::string_view bounds = line.substr(equals + 1);
        bounds = bounds.substr(0, bounds.find('#'));
        if (name.empty()) {
            problem = "no channel before '='";
            return false;
        }
        const int channel = FindChannel(name, problem);
        if (channel < 0)
            return false;

        std::array<std::string_view, 4> fields;
        std::size_t found = 0;
        for (std::size_t start = 0;; ++found) {
            const std::size_t comma = bounds.find(',', start);
            if (found < fields.size())
                fields[found] = Trim(bounds.substr(start, comma - start));
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
        ++found;
        if (found != fields.size()) {
            problem =
                "expected 4 bounds separated by commas (red_low, yellow_low, "
                "yellow_high, red_high), found " +
                std::to_string(found);
            return false;
        }
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        const double noBound[4] = {-kInfinity, -kInfinity, kInfinity, kInfinity};
        std::array<double, 4> values;
        for (int i = 0; i < 4; ++i) {
            if (!ReadBound(fields[i], i, noBound[i], values[i], problem))
                return false;
        }
        // The bounds present must not decrease from left to right.
        int previous = -1;
        for (int i = 0; i < 4; ++i) {
            if (fields[i].empty())
                continue;
            if (previous >= 0 && values[i] < values[previous]) {
                problem = std::string("bounds out of order: ") + kBoundNames[previous] + " " +
                          std::string(fields[previous]) + " is above " + kBoundNames[i] + " " +
                          std::string(fields[i]);
                return false;
            }
            previous = i;
        }
        if (firstLine_[channel] != 0) {
            problem = "channel " + std::to_string(channel) + " already has limits from line " +
                      std::to_string(firstLine_[channel]);
            return false;
        }
        firstLine_[channel] = number;
        parsed_.limits[channel] = ChannelLimits{values[0], values[1], values[2], values[3]};
        return true;
    }

    std::string_view fileName_;
    ParsedLimits parsed_;
    std::array<int, kChannelCount> firstLine_{};
};

}  // namespace

ParsedLimits ParseLimits(std::string_view text, std::string_view fileName) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    LimitsParser parser(fileName);
    // Lines end with CR LF, LF, or a CR alone.
    int number = 1;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        parser.Line(text.substr(start, end == std::string_view::npos ? end : end - start), number);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
        ++number;
    }
    return parser.Take();
}

LimitsFileResult ReadLimitsFile(const std::string& path) {
    // A limits file is a few lines. Small blocks also keep the read buffer below the size from
    // which malloc maps memory of its own: freeing such a buffer raises that size, and the
    // record stores' chunks, allocated next, would then come zeroed by hand rather than as the
    // system's zero pages, which makes a large load a fifth slower.
    constexpr std::size_t kBlockSize = 16 * 1024;
    LimitsFileResult result;
    std::string text;
    result.read = ReadInBlocks(
        path,
        [&text](std::string_view data, bool) {
            text += data;
            return data.size();
        },
        result.reason, kBlockSize);
    if (result.read)
        result.parsed = ParseLimits(text, path);
    return result;
}

std::string DescribeLimitProblem(const LimitProblem& problem) {
    return problem.file + ":" + std::to_string(problem.line) + ": " + problem.reason;
}

}  // namespace morvane
