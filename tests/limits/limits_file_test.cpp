/*
 * Checks ParseLimits and ReadLimitsFile, which turn limits-file text into a ParsedLimits. The
 * result holds an optional ChannelLimits per channel and a list of problems, each with its file,
 * line and reason. A channel is named by its number or by a caption that belongs to that channel
 * alone. Empty bounds mean no bound on that side. A bad line sets nothing, and when two lines name
 * one channel the first line wins. ReadLimitsFile adds the disk read and explains why a file
 * cannot be read.
 */
#include "input/limits_file.h"

#include <cmath>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/channel_catalogue.h"

namespace morvane {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct GoodLine {
    const char* line;
    int channel;
    ChannelLimits limits;
};

// Captions match case-insensitively, with or without spaces around '='. An empty bound is infinite
// on its side, so "63 = , , , " equals the default ChannelLimits. Leading zeros, signs, exponents,
// tabs and a trailing comment are all accepted, and equal neighbouring bounds pass.
TEST(LimitsFile, GoodLinesSetTheirChannelsLimits) {
    const GoodLine lines[] = {
        {"22 = -20, -10, 40, 50", 22, {-20, -10, 40, 50}},
        {"Battery Volt = 6400, 6800, 8300, 8450", 30, {6400, 6800, 8300, 8450}},
        {"battery VOLT=6400,6800,8300,8450", 30, {6400, 6800, 8300, 8450}},
        {"  SNS #1 Temp = , -10, 45,   # the '#' of the caption is no comment",
         41,
         {-kInf, -10, 45, kInf}},
        {"Boot Reason #12 = ,,,3", 17, {-kInf, -kInf, kInf, 3}},
        {"63 = , , , ", 63, {}},
        {"56 = +1.5e1, 20, 20, 3E1", 56, {15, 20, 20, 30}},
        {"\t7\t=\t-.5,0.,1,1#comment", 7, {-0.5, 0, 1, 1}},
        {"allowed Relay Count = 0,,,100", 58, {0, -kInf, kInf, 100}},
        {"00049 = 0, 0, 255, 255", 49, {0, 0, 255, 255}},
    };
    for (const GoodLine& good : lines) {
        const ParsedLimits parsed = ParseLimits(good.line, "limits.ini");
        // gtest evaluates the streamed message only on failure, so front() is reached only when
        // problems is not empty.
        EXPECT_TRUE(parsed.problems.empty())
            << good.line << ": " << DescribeLimitProblem(parsed.problems.front());
        // ASSERT ends the case before the empty optional on the next line can be dereferenced.
        ASSERT_TRUE(parsed.limits[good.channel].has_value()) << good.line;
        EXPECT_EQ(*parsed.limits[good.channel], good.limits) << good.line;
        EXPECT_EQ(LimitedChannelCount(parsed.limits), 1) << good.line;
    }
}

struct BadLine {
    std::string line;
    std::string reason;
};

TEST(LimitsFile, BadLinesAreReportedWithFileLineAndReasonAndSetNothing) {
    const BadLine lines[] = {
        {"Internal Temp = 1,2,3,4",
         "'Internal Temp' is the caption of channels 22 and 56: name the channel by its number"},
        {"can rx count = 1,2,3,4", "'can rx count' is the caption of channels 1 and 50"},
        {"foo = 1,2,3,4", "unknown channel 'foo'"},
        {"-1 = 1,2,3,4", "unknown channel '-1'"},
        {"EPS Internal Temp = 1,2,3,4", "unknown channel 'EPS Internal Temp'"},
        {"Battery\xC2\xA0Volt = 1,2,3,4", "unknown channel 'Battery\xC2\xA0Volt'"},
        {"64 = 1,2,3,4", "there is no channel 64: channels run from 0 to 63"},
        {"+5 = 1,2,3,4", "unknown channel '+5'"},
        {"99999999999999999999 = 1,2,3,4", "there is no channel 99999999999999999999"},
        {"22 = 1,2,3",
         "expected 4 bounds separated by commas (red_low, yellow_low, "
         "yellow_high, red_high), found 3"},
        {"22 = 1,2,3,4,5", "found 5"},
        {"22 = 1,5, 2,3,4", "found 5"},  // a decimal comma
        {"22 =", "found 1"},
        {"22 = a,2,3,4", "red_low 'a' is not a number"},
        {"22 = 1,2,3,4V", "red_high '4V' is not a number"},
        {"22 = 1,2 .5,3,4", "yellow_low '2 .5' is not a number"},
        {"22 = 0x10,,,", "red_low '0x10' is not a number"},
        {"22 = ++1,,,", "red_low '++1' is not a number"},
        {"22 = +-1,,,", "red_low '+-1' is not a number"},
        {"22 = 1,2,nan,4", "yellow_high 'nan' is not a finite number"},
        {"22 = ,,, -inf", "red_high '-inf' is not a finite number"},
        {"22 = 1,2,3,1e999", "red_high '1e999' is out of range"},
        {"22 = 5,4,,", "bounds out of order: red_low 5 is above yellow_low 4"},
        {"22 = 1,,,0", "bounds out of order: red_low 1 is above red_high 0"},
        {"22 = ,10,5,", "bounds out of order: yellow_low 10 is above yellow_high 5"},
        {"22 = -20,-10,50,40", "bounds out of order: yellow_high 50 is above red_high 40"},
        {"= 1,2,3,4", "no channel before '='"},
        {"22 1,2,3,4",
         "expected <channel> = red_low, yellow_low, yellow_high, red_high, found '22 1,2,3,4'"},
        {"[limits]", "found '[limits]'"},
        {"bad\x01name\x7f = 1,2,3,4", "unknown channel 'bad?name?'"},
        {std::string(100, 'n') + " = 1,2,3,4", "unknown channel '" + std::string(80, 'n') + "...'"},
        {"22 = " + std::string(100, 'x') + ",,,", "red_low '" + std::string(80, 'x') + "...'"},
        {"22 = " + std::string(5000, '1') + ",,,",
         "a line longer than 4096 characters: '22 = " + std::string(75, '1') + "...'"},
    };
    for (const BadLine& bad : lines) {
        // The leading comment line checks that line numbers count comment lines too.
        const ParsedLimits parsed = ParseLimits(std::string("# first\n") + bad.line, "my.ini");
        ASSERT_EQ(parsed.problems.size(), 1u) << bad.line;
        const LimitProblem& problem = parsed.problems.front();
        EXPECT_EQ(problem.file, "my.ini");
        EXPECT_EQ(problem.line, 2) << bad.line;
        EXPECT_NE(problem.reason.find(bad.reason), std::string::npos)
            << bad.line << "\n  gives: " << problem.reason;
        EXPECT_EQ(LimitedChannelCount(parsed.limits), 0) << bad.line;
    }
}

TEST(LimitsFile, EveryUniqueCaptionNamesItsChannelAndEverySharedOneIsRefused) {
    const auto& catalogue = ChannelCatalogue();
    for (const ChannelEntry& entry : catalogue) {
        // Counts the catalogue entries that share this entry's caption, the entry itself included.
        const auto sharing = std::count_if(
            catalogue.begin(), catalogue.end(),
            [&](const ChannelEntry& other) { return other.caption == entry.caption; });
        const ParsedLimits parsed = ParseLimits(std::string(entry.caption) + " = 0,,,", "x");
        if (sharing == 1) {
            EXPECT_TRUE(parsed.limits[entry.number].has_value()) << entry.caption;
        } else {
            EXPECT_EQ(LimitedChannelCount(parsed.limits), 0) << entry.caption;
            ASSERT_EQ(parsed.problems.size(), 1u);
            EXPECT_NE(parsed.problems.front().reason.find("name the channel by its number"),
                      std::string::npos);
        }
        // The number always names the channel.
        EXPECT_TRUE(ParseLimits(std::to_string(entry.number) + "=0,,,", "x")
                        .limits[entry.number]
                        .has_value());
    }
}

// The numbering is 1 for the BOM comment, 3 for the blank, 4 for foo, 6 for Battery Volt, which
// ends in a lone CR, 7 for Internal Temp and 8 for the repeated 22. So every one of CR LF, LF and
// CR ends a line.
TEST(LimitsFile, AFileOfGoodAndBadLinesAppliesTheGoodOnesAndNumbersLinesAsWritten) {
    // A byte-order mark, CR LF, LF and a lone CR; comments, blank lines, a duplicate.
    const std::string text =
        "\xEF\xBB\xBF# Example\r\n"
        "22 = -20, -10, 40, 50\r\n"
        "\r\n"
        "foo = 1,2,3,4\n"
        "   # indented comment\n"
        "Battery Volt = 6400, 6800, 8300, 8450\r"
        "Internal Temp = 1,2,3,4\n"
        "22 = 0,0,0,0\n"
        "56 = -30, -20, 60, 70";
    const ParsedLimits parsed = ParseLimits(text, "/etc/limits.ini");
    ASSERT_EQ(parsed.problems.size(), 3u);
    EXPECT_EQ(DescribeLimitProblem(parsed.problems[0]), "/etc/limits.ini:4: unknown channel 'foo'");
    EXPECT_EQ(parsed.problems[1].line, 7);
    EXPECT_EQ(DescribeLimitProblem(parsed.problems[2]),
              "/etc/limits.ini:8: channel 22 already has limits from line 2");
    EXPECT_EQ(LimitedChannelCount(parsed.limits), 3);
    EXPECT_EQ(parsed.limits[22], (ChannelLimits{-20, -10, 40, 50}));  // the first line counts
    EXPECT_EQ(parsed.limits[30], (ChannelLimits{6400, 6800, 8300, 8450}));
    EXPECT_EQ(parsed.limits[56], (ChannelLimits{-30, -20, 60, 70}));

    // Empty text, or text of only blanks and comments, gives neither problems nor limits.
    EXPECT_TRUE(ParseLimits("", "x").problems.empty());
    EXPECT_EQ(LimitedChannelCount(ParseLimits("\n\n# nothing\n", "x").limits), 0);
}

// A line of any length is held only as far as it can matter, and however many lines are bad,
// the first hundred are kept and all are counted.
TEST(LimitsFile, LongLinesAndManyBadLinesCostLittle) {
    const std::string endless(1 << 20, '5');
    const ParsedLimits parsed = ParseLimits(
        "# " + endless + "\n22 = 1,,,# " + endless + "\r\n30 = " + endless + "\r23 = 1,,,", "x");
    EXPECT_TRUE(parsed.limits[22].has_value());
    EXPECT_TRUE(parsed.limits[23].has_value());
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0].line, 3);
    EXPECT_LT(parsed.problems[0].reason.size(), 200u);
    // All problems are listed, so there is no "more" text.
    EXPECT_TRUE(MoreLimitProblemsText(parsed).empty());

    std::string bad;
    for (int i = 0; i < 250; ++i)
        bad += "bogus\n";
    const ParsedLimits many = ParseLimits(bad, "x");
    EXPECT_EQ(many.problemCount, 250);
    ASSERT_EQ(many.problems.size(), ParsedLimits::kReportedProblems);
    EXPECT_EQ(many.problems.back().line, 100);
    EXPECT_EQ(MoreLimitProblemsText(many), "and 150 more bad lines");
}

TEST(LimitsFile, ReadingNamesTheFileAndTellsWhyOneCannotBeRead) {
    const std::string path = ::testing::TempDir() + "limits_file_test.ini";
    {
        // Binary mode keeps "\n" unchanged, so the file holds exactly these bytes.
        std::ofstream file(path, std::ios::binary);
        file << "30 = 6400, 6800, 8300, 8450\nbogus\n";
    }
    const LimitsFileResult read = ReadLimitsFile(path);
    ASSERT_TRUE(read.read);
    EXPECT_TRUE(read.parsed.limits[30].has_value());
    ASSERT_EQ(read.parsed.problems.size(), 1u);
    // Problems carry the path exactly as it was passed in.
    EXPECT_EQ(read.parsed.problems[0].file, path);
    EXPECT_EQ(read.parsed.problems[0].line, 2);

    const LimitsFileResult missing = ReadLimitsFile(path + ".missing");
    EXPECT_FALSE(missing.read);
    EXPECT_EQ(missing.reason, "No such file or directory");
    // A directory cannot be read as a file. Only a non-empty reason is expected here, since its
    // wording is not pinned.
    const LimitsFileResult folder = ReadLimitsFile(::testing::TempDir());
    EXPECT_FALSE(folder.read);
    EXPECT_FALSE(folder.reason.empty());

    // Text in UTF-16 without a byte order mark: its NULs give it away.
    {
        std::ofstream file(path, std::ios::binary);
        // A NUL before each ASCII byte makes big-endian UTF-16, with no byte order mark.
        for (char c : std::string("30 = 6400, 6800, 8300, 8450\n"))
            file << '\0' << c;
    }
    const LimitsFileResult wide = ReadLimitsFile(path);
    EXPECT_FALSE(wide.read);
    EXPECT_EQ(wide.reason, "the file is UTF-16BE text, which is not read: save it as UTF-8");
}

}  // namespace
}  // namespace morvane
