// morvane-cli on SatNOGS DB exports of a real recording, and the files for other tools.
#include <sstream>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "cli/cli_run.h"
#include "cli/cli_runner.h"

namespace morvane {
namespace {

using testing::CliRun;
using testing::Data;
using testing::RunWith;

// Counts newline characters, so a last line without '\n' is not counted.
std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The exports were made from the packets of grsatellites-2026.kss, each heard by one to three
// stations up to 25 s apart, shuffled (tests/data/make_satnogs_samples.py).
TEST(SatnogsCli, MergedExportsGiveTheRecordsOfTheRecordingTheyCameFrom) {
    // Both the EPS and the UHF CSV go to standard output, one after the other.
    const QStringList plain{"--csv-format", "plain", "--csv", "-", "--csv-uhf", "-"};
    const CliRun kiss = RunWith(plain + QStringList{"--kiss", Data("grsatellites-2026.kss")});
    ASSERT_EQ(kiss.status, 0) << kiss.err;
    // One header line and 36 EPS rows, then one header line and 19 UHF rows, matching the record
    // counts in the summary.
    EXPECT_EQ(Lines(kiss.out), 1u + 36 + 1 + 19);

    const CliRun csv = RunWith(plain + QStringList{"--satnogs", Data("satnogs-2026.csv")});
    EXPECT_EQ(csv.status, 0) << csv.err;  // unreadable lines are reported, the rest loads
    // With copies merged, the CSV export gives output identical byte for byte to the station's own
    // recording.
    EXPECT_TRUE(csv.out == kiss.out);
    EXPECT_NE(csv.err.find("satnogs-2026.csv: line 8: frame has an odd number of hex digits\n"),
              std::string::npos)
        << csv.err;
    EXPECT_NE(csv.err.find("satnogs-2026.csv: line 21: no \"|\" after a time"), std::string::npos);
    // The recording's packet of no bytes is not in the exports: one frame fewer is dropped.
    EXPECT_NE(kiss.err.find("EPS records: 36, UHF records: 19, frames dropped: 7\n"),
              std::string::npos)
        << kiss.err;
    EXPECT_NE(csv.err.find("files read: 1, EPS records: 36, UHF records: 19, frames dropped: 6, "
                           "copies merged: 71, unreadable entries: 2\n"),
              std::string::npos)
        << csv.err;

    const CliRun json = RunWith(plain + QStringList{"--satnogs", Data("satnogs-2026.json")});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(json.out == kiss.out);
    // The JSON export has one unreadable entry, an entry with no timestamp, instead of the CSV's
    // two.
    EXPECT_NE(json.err.find(": no timestamp\n"), std::string::npos) << json.err;
    EXPECT_NE(json.err.find("copies merged: 71, unreadable entries: 1"), std::string::npos);

    // Both exports at once are the same copies twice: still one record per transmission.
    const CliRun both = RunWith(
        plain + QStringList{"--satnogs", Data("satnogs-2026.json"), Data("satnogs-2026.csv")});
    EXPECT_TRUE(both.out == kiss.out);
    // The count is larger than 2 × 71 because the second export's copies also merge into the
    // records of the first, while the output stays unchanged.
    EXPECT_NE(both.err.find("copies merged: 203,"), std::string::npos) << both.err;
}

TEST(SatnogsCli, WithoutMergeEveryCopyIsARecord) {
    // With --no-merge, each copy is its own record: 79 EPS and 44 UHF, none merged.
    const CliRun run = RunWith({"--satnogs", "--no-merge", Data("satnogs-2026.csv")});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("EPS records: 79, UHF records: 44, frames dropped: 9, copies merged: "
                           "0, unreadable entries: 2"),
              std::string::npos)
        << run.err;
    // A window of 0 s merges only copies of the same second: the later copies all came later.
    const CliRun window = RunWith({"--satnogs", "--merge-window", "0", Data("satnogs-2026.csv")});
    EXPECT_NE(window.err.find("EPS records: 79, UHF records: 44"), std::string::npos) << window.err;
    // The window also takes exponent notation; a window of 1e6 s merges down to the recording's
    // own 36 and 19 records.
    const CliRun wide = RunWith({"--satnogs", "--merge-window", "1e6", Data("satnogs-2026.csv")});
    EXPECT_NE(wide.err.find("EPS records: 36, UHF records: 19"), std::string::npos) << wide.err;
}

TEST(SatnogsCli, JsonLinesCarryTheStations) {
    const CliRun run = RunWith({"--satnogs", "--jsonl", "-", Data("satnogs-2026.json")});
    ASSERT_EQ(run.status, 0) << run.err;
    // JSON lines have no header lines, only one line per record.
    EXPECT_EQ(Lines(run.out), 36u + 19);
    const std::string first = run.out.substr(0, run.out.find('\n'));
    EXPECT_TRUE(first.starts_with(R"({"kind":"EPS","record":1,"time_utc":"2026-11-28T09:41:23Z",)"))
        << first;
    EXPECT_NE(first.find(R"(,"stations":)"), std::string::npos);
    EXPECT_NE(first.find(R"(,"observers":[")"), std::string::npos);
    EXPECT_NE(run.out.find("\n{\"kind\":\"UHF\",\"record\":1,"), std::string::npos);
    // A station's own recording has no stations.
    const CliRun kiss = RunWith({"--kiss", "--jsonl", "-", Data("grsatellites-2026.kss")});
    EXPECT_EQ(kiss.out.find("stations"), std::string::npos);
}

TEST(SatnogsCli, StandardInputReadsAsTheFile) {
    const QString path = Data("satnogs-2026.json");
    const QStringList arguments{"--satnogs", "--jsonl", "-"};
    const CliRun fromFile = RunWith(arguments + QStringList{path});
    // Points the process's stdin at the export, so that "-" as an input reads it. Stdin goes back
    // to /dev/null afterwards, so later tests do not read the file.
    ASSERT_TRUE(std::freopen(path.toLocal8Bit().constData(), "rb", stdin));
    const CliRun fromInput = RunWith(arguments + QStringList{"-"});
    std::freopen("/dev/null", "rb", stdin);
    EXPECT_TRUE(fromInput.out == fromFile.out);
    // Messages about input read from "-" name it "standard input" instead of a path.
    EXPECT_NE(fromInput.err.find("standard input: line "), std::string::npos) << fromInput.err;
}

TEST(SatnogsCli, FilesThatCannotBeWrittenOrReadAndBadArguments) {
    QTemporaryDir dir;
    // One unwritable output gives status 1, but the other output (uhf.csv) is still written.
    const CliRun unwritable =
        RunWith({"--satnogs", "--jsonl", "/nonexistent/dir/x.jsonl", "--csv-uhf",
                 dir.filePath("uhf.csv"), Data("satnogs-2026.csv")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write /nonexistent/dir/x.jsonl"), std::string::npos);
    EXPECT_TRUE(QFile::exists(dir.filePath("uhf.csv")));

    const CliRun missing = RunWith({"--satnogs", Data("no-such-export.csv")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no-such-export.csv: No such file or directory"), std::string::npos);

    // Each set is a usage error (status 2, usage text): a --satnogs option without --satnogs, a
    // negative or non-numeric window, --no-merge with a window, an unknown CSV format, and
    // --satnogs with another input kind.
    for (const QStringList& bad :
         {QStringList{"--satnogs", "--kiss", "x.csv"}, QStringList{"--no-merge", "x.csv"},
          QStringList{"--merge-window", "5", "x.csv"},
          QStringList{"--satnogs", "--merge-window", "-1", "x.csv"},
          QStringList{"--satnogs", "--merge-window", "soon", "x.csv"},
          QStringList{"--satnogs", "--no-merge", "--merge-window", "5", "x.csv"},
          QStringList{"--csv-format", "xml", "x.txt"},
          QStringList{"--satnogs", "--kiss-tcp", "127.0.0.1:8100"}}) {
        const CliRun run = RunWith(bad);
        EXPECT_EQ(run.status, 2) << bad.join(' ').toStdString();
        EXPECT_NE(run.err.find("Usage:"), std::string::npos);
    }
}

}  // namespace
}  // namespace morvane
