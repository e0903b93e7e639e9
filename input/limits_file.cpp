#include "input/limits_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/channel_catalogue.h"
#include "core/text_excerpt.h"
#include "input/block_reader.h"
#include "input/text_encoding.h"

namespace morvane {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr const char* kBoundNames[4] = {"red_low", "yellow_low", "yellow_high", "red_high"};
constexpr const char* kLineForm = "<channel> = red_low, yellow_low, yellow_high, red_high";
// No sound line comes near this; of a longer one only the start is held, so that a file of one
// endless line costs no more memory than this.
constexpr std::size_t kLongestHeldLine = 4096;

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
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

    // A line, or where cut, the first kLongestHeldLine characters of a longer one.
    void Line(std::string_view line, int number, bool cut) {
        std::string problem;
        if (Apply(Trim(line), number, cut, problem))
            return;
        ++parsed_.problemCount;
        if (parsed_.problems.size() < ParsedLimits::kReportedProblems)
            parsed_.problems.push_back({std::string(fileName_), number, std::move(problem)});
    }
    ParsedLimits Take() { return std::move(parsed_); }

  private:
    bool Apply(std::string_view line, int number, bool cut, std::string& problem) {
        if (line.empty() || line.front() == '#')
            return true;
        const std::size_t equals = line.find('=');
        if (cut && (equals == std::string_view::npos ||
                    line.find('#', equals) == std::string_view::npos)) {
            // What decides the line lies beyond what was held (a comment after the bounds
            // would not).
            problem = "a line longer than " + std::to_string(kLongestHeldLine) +
                      " characters: " + Quoted(line);
            return false;
        }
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
        ChannelFound found = FindChannel(name);
        if (found.channel < 0) {
            problem = std::move(found.problem);
            return false;
        }
        const int channel = found.channel;

        std::array<std::string_view, 4> fields;
        std::size_t count = 0;
        for (std::size_t start = 0;; ++count) {
            const std::size_t comma = bounds.find(',', start);
            if (count < fields.size())
                fields[count] = Trim(bounds.substr(start, comma - start));
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
        ++count;
        if (count != fields.size()) {
            problem =
                "expected 4 bounds separated by commas (red_low, yellow_low, "
                "yellow_high, red_high), found " +
                std::to_string(count);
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
                          Excerpt(fields[previous]) + " is above " + kBoundNames[i] + " " +
                          Excerpt(fields[i]);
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

// Cuts text that arrives in pieces into lines (ended by CR LF, LF or a CR alone) and hands
// each to the parser, holding at most kLongestHeldLine characters of one.
class LineSplitter {
  public:
    explicit LineSplitter(LimitsParser& parser) : parser_(parser) {}

    void Feed(std::string_view piece) {
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        for (char c : piece) {
            if (atStart_ && bomMatched_ < kByteOrderMark.size() &&
                c == kByteOrderMark[bomMatched_]) {
                if (++bomMatched_ == kByteOrderMark.size())
                    atStart_ = false;
                continue;
            }
            if (atStart_) {
                atStart_ = false;
                // Bytes taken for a byte order mark that was none belong to the line.
                line_.append(kByteOrderMark.substr(0, bomMatched_));
            }
            if (c == '\n' && afterCr_) {
                afterCr_ = false;
                continue;
            }
            afterCr_ = c == '\r';
            if (c == '\r' || c == '\n') {
                EndLine();
                continue;
            }
            if (line_.size() < kLongestHeldLine) {
                line_ += c;
            } else {
                cut_ = true;
            }
        }
    }
    void Finish() {
        if (atStart_)
            line_.append(std::string_view("\xEF\xBB\xBF").substr(0, bomMatched_));
        if (!line_.empty() || cut_)
            EndLine();
    }

  private:
    void EndLine() {
        parser_.Line(line_, number_++, cut_);
        line_.clear();
        cut_ = false;
    }

    LimitsParser& parser_;
    std::string line_;
    bool cut_ = false;
    bool afterCr_ = false;
    bool atStart_ = true;
    std::size_t bomMatched_ = 0;
    int number_ = 1;
};

}  // namespace

ParsedLimits ParseLimits(std::string_view text, std::string_view fileName) {
    LimitsParser parser(fileName);
    LineSplitter lines(parser);
    lines.Feed(text);
    lines.Finish();
    return parser.Take();
}

LimitsFileResult ReadLimitsFile(const std::string& path) {
    // A limits file is a few lines, read in small blocks; its lines are held only up to a
    // length. Small blocks also keep the read buffer below the size from which malloc maps
    // memory of its own: freeing such a buffer raises that size, and the record stores' chunks,
    // allocated next, would then come zeroed by hand rather than as the system's zero pages,
    // which makes a large load a fifth slower.
    constexpr std::size_t kBlockSize = 16 * 1024;
    LimitsFileResult result;
    LimitsParser parser(path);
    LineSplitter lines(parser);
    bool first = true;
    std::string refusal;
    result.read = ReadInBlocks(
        path,
        [&](std::string_view data, bool) {
            if (first) {
                // The first block holds the file's start, or all of a shorter file.
                first = false;
                refusal = WideTextRefusal(data);
            }
            if (refusal.empty())
                lines.Feed(data);
            return data.size();
        },
        result.reason, kBlockSize);
    if (result.read && !refusal.empty()) {
        result.read = false;
        result.reason = std::move(refusal);
    }
    if (result.read) {
        lines.Finish();
        result.parsed = parser.Take();
    }
    return result;
}

std::string MoreLimitProblemsText(const ParsedLimits& parsed) {
    const long long more = parsed.problemCount - static_cast<long long>(parsed.problems.size());
    if (more <= 0)
        return {};
    return "and " + std::to_string(more) + " more bad line" + (more == 1 ? "" : "s");
}

std::string DescribeLimitProblem(const LimitProblem& problem) {
    return problem.file + ":" + std::to_string(problem.line) + ": " + problem.reason;
}

}  // namespace morvane
