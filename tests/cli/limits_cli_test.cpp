// morvane-cli --limits and --violations: the list against values computed here, the exit status.
#include <cstdio>
#include <sstream>

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "cli/cli_run.h"
#include "cli/cli_runner.h"
#include "core/channel_catalogue.h"
#include "input/batch_load.h"

namespace morvane {
namespace {

using testing::CliRun;
using testing::Data;
using testing::RunWith;

// Each test gets its own temporary folder. WriteLimits numbers its files limits-1.ini,
// limits-2.ini and so on, so that several limits files in one test never overwrite one another. A
// failed open is recorded as a test failure, but the path is returned all the same.
class LimitsCli : public ::testing::Test {
  protected:
    QString WriteLimits(const QByteArray& text) {
        const QString path = dir_.filePath(QStringLiteral("limits-%1.ini").arg(++files_));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    QString Path(const char* name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
    int files_ = 0;
};

struct Bounds {
    int channel;
    // An empty field in a limits line turns into -inf for a low bound or +inf for a high bound, so
    // the comparison with it never fires.
    double redLow, yellowLow, yellowHigh, redHigh;  // +-inf: none
};

// The violations file as this test works it out from the decoded records.
std::string ExpectedViolations(const std::string& recording, RecordingFormat format,
                               const std::vector<Bounds>& bounds) {
    // Its own session, loaded from the same recording as the CLI, is the source of the values the
    // run's output is checked against.
    DecoderSession session;
    session.ResetRecordCounts();
    SilentLoadObserver observer;
    LoadRecordings(session, {recording}, format, observer);
    std::string out = "kind;record;reception time;channel;caption;value;level\r\n";
    // EPS records come first, then UHF records, each numbered from 1, with the bounds taken in the
    // order given. Only bounds whose channel belongs to the record's kind are checked.
    for (const BeaconKind kind : {BeaconKind::Eps, BeaconKind::Uhf}) {
        const RecordStore& store = session.Store(kind);
        for (int n = 1; n <= store.Count(); ++n) {
            for (const Bounds& b : bounds) {
                if (ChannelKind(b.channel) != kind)
                    continue;
                const double v = store.Record(n)->values[b.channel];
                // Red is tested first, so a value beyond a red bound is never reported as yellow.
                // Example: with channel 30 bounded 6400, 6800, 8300, 8450, a value of 6604 is not
                // below 6400 but is below 6800, so it is yellow.
                const char* level = v < b.redLow || v > b.redHigh         ? "red"
                                    : v < b.yellowLow || v > b.yellowHigh ? "yellow"
                                                                          : nullptr;
                if (level == nullptr)
                    continue;
                char line[200];
                std::snprintf(line, sizeof line, "%s;%d;%s;%d;%s;%.15g;%s\r\n",
                              kind == BeaconKind::Eps ? "EPS" : "UHF", n,
                              std::string(store.Record(n)->timestamp.View()).c_str(), b.channel,
                              std::string(ChannelCatalogue()[b.channel].caption).c_str(), v, level);
                out += line;
            }
        }
    }
    return out;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

const char* const kLimits =
    "# limits for the test, with two bad lines\n"
    "Battery Volt = 6400, 6800, 8300, 8450\n"
    "22 = -20, -10, 40, 50\n"
    "56 = -30, -20, 60, 70   # UHF Internal Temp\n"
    "UHF Failures = , , 50,\n"
    "foo = 1,2,3,4\n"
    "Internal Temp = 1,2,3,4\n"
    "SNS #2 Temp = -10.55, , 42.25, 50\n";
// How the good lines must resolve: Battery Volt to 30, UHF Failures to 48 and SNS #2 Temp to 42.
// The entries are kept in ascending channel order, which is the order ExpectedViolations writes a
// record's lines in.
const std::vector<Bounds> kBounds = {
    {22, -20, -10, 40, 50},       {30, 6400, 6800, 8300, 8450}, {42, -10.55, -kInf, 42.25, 50},
    {48, -kInf, -kInf, 50, kInf}, {56, -30, -20, 60, 70},
};

TEST_F(LimitsCli, TheListHoldsEveryViolationAsWorkedOutFromTheRecords) {
    const QString limits = WriteLimits(kLimits);
    const struct {
        const char* recording;
        RecordingFormat format;
    } recordings[] = {{"legacy-gr37-2018.txt", RecordingFormat::TextDump},
                      {"grsatellites-2026.kss", RecordingFormat::Kiss},
                      {"gnuradio310-2026.txt", RecordingFormat::TextDump}};
    for (const auto& r : recordings) {
        // The KISS recording needs --kiss in front. The other two are read as text dumps.
        QStringList arguments = {"--limits", limits, "--violations", "-", Data(r.recording)};
        if (r.format == RecordingFormat::Kiss)
            arguments.prepend("--kiss");
        const CliRun run = RunWith(arguments);
        const std::string expected =
            ExpectedViolations(Data(r.recording).toStdString(), r.format, kBounds);
        EXPECT_EQ(run.out, expected) << r.recording;
        // More than three newlines means a header plus at least three violations, so the list
        // compared is never trivially short.
        EXPECT_GT(std::count(expected.begin(), expected.end(), '\n'), 3) << r.recording;
        // Bad lines on standard error with file and line; the good lines applied all the same.
        EXPECT_NE(run.err.find(limits.toStdString() + ":6: unknown channel 'foo'"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(limits.toStdString() + ":7: 'Internal Temp' is the caption"),
                  std::string::npos);
        const bool red = expected.find(";red\r\n") != std::string::npos;
        // Status 4 when any line is red, 3 when the lines are only yellow.
        EXPECT_EQ(run.status, red ? 4 : 3) << r.recording;
    }
}

// A limits file saved as UTF-16 would read as no limits at all, which passes every record.
TEST_F(LimitsCli, WideTextIsRefusedAndManyBadLinesAreCounted) {
    // A UTF-16LE byte-order mark followed by each ASCII byte with a zero byte after it. This must
    // be refused with status 1 rather than read as a file with no limits.
    QByteArray wide("\xFF\xFE", 2);
    for (const char c : QByteArray("30 = 6400, 6800, 8300, 8450\n"))
        wide.append(c).append('\0');
    const QString widePath = WriteLimits(wide);
    const CliRun refused = RunWith({"--limits", widePath, Data("legacy-gr37-2018.txt")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("cannot read " + widePath.toStdString() +
                               ": the file is UTF-16LE text, which is not read: save it as UTF-8"),
              std::string::npos)
        << refused.err;

    QByteArray many;
    for (int i = 0; i < 1000; ++i)
        many += "bogus\n";
    const QString manyPath = WriteLimits(many);
    const CliRun counted = RunWith({"--limits", manyPath, Data("legacy-gr37-2018.txt")});
    std::size_t reported = 0;
    // Counts every reported bad line by finding each occurrence of the message in turn.
    for (std::size_t at = 0;
         (at = counted.err.find(": expected <channel>", at)) != std::string::npos; ++at)
        ++reported;
    EXPECT_EQ(reported, 100u);
    EXPECT_NE(counted.err.find(manyPath.toStdString() + ":100: expected"), std::string::npos);
    EXPECT_NE(counted.err.find(manyPath.toStdString() + ": and 900 more bad lines\n"),
              std::string::npos);
}

TEST_F(LimitsCli, AFileGetsTheSameListAsStandardOutput) {
    const QString limits = WriteLimits(kLimits);
    const CliRun toOut =
        RunWith({"--limits", limits, "--violations", "-", Data("legacy-gr37-2018.txt")});
    // The same options in another order, plus a --csv, must give byte for byte the same list in
    // the file, the same status and a violations summary on standard error.
    const CliRun toFile = RunWith({"--violations", Path("v.txt"), "--limits", limits, "--csv",
                                   Path("c.csv"), Data("legacy-gr37-2018.txt")});
    QFile file(Path("v.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), toOut.out);
    EXPECT_EQ(toFile.status, toOut.status);
    EXPECT_TRUE(QFile::exists(Path("c.csv")));
    EXPECT_NE(toFile.err.find("violations: "), std::string::npos) << toFile.err;
}

TEST_F(LimitsCli, ExitStatusByTheWorstLevelWithFilesAndArgumentsWinning) {
    const QString legacy = Data("legacy-gr37-2018.txt");
    const QString none = WriteLimits("30 = 0, 0, 10000, 10000\n");
    // 6700 lies above the lowest value of channel 30, so this file gives yellow and no red. Adding
    // a red low of -30 on channel 56, where one value is -32768, makes it red.
    const QString yellow = WriteLimits("30 = , 6700, , \n");            // the lowest is 6604
    const QString red = WriteLimits("30 = , 6700, , \n56 = -30,,,\n");  // one is -32768
    const QString empty = WriteLimits("# nothing\n");
    const struct {
        QStringList arguments;
        int status;
    } runs[] = {
        {{"--limits", none, legacy}, 0},
        {{"--limits", empty, legacy}, 0},
        {{"--limits", yellow, legacy}, 3},
        {{"--limits", yellow, "--violations", Path("y.txt"), legacy}, 3},
        {{"--limits", red, legacy}, 4},
        {{"--limits", red, legacy, Data("zz-missing.txt")}, 1},
        {{"--limits", Path("missing.ini"), legacy}, 1},
        {{"--limits", red, "--violations", Path("no/folder/v.txt"), legacy}, 1},
        {{"--violations", Path("v.txt"), legacy}, 2},
        {{"--limits", red}, 2},
        {{legacy, "--limits"}, 2},
        {{legacy}, 0},
    };
    for (const auto& run : runs) {
        const CliRun result = RunWith(run.arguments);
        EXPECT_EQ(result.status, run.status) << run.arguments.join(' ').toStdString() << "\n"
                                             << result.err;
    }
    const CliRun missing = RunWith({"--limits", Path("missing.ini"), legacy});
    EXPECT_NE(missing.err.find("cannot read " + Path("missing.ini").toStdString() +
                               ": No such file or directory"),
              std::string::npos);
    // The summary gives the total of violations and splits it by level.
    EXPECT_NE(RunWith({"--limits", red, legacy}).err.find("violations: 3 (yellow 2, red 1)"),
              std::string::npos);
}

}  // namespace
}  // namespace morvane
