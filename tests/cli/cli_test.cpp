/*
 * Runs morvane-cli in-process through RunWith and judges each run by its exit status, the text on
 * its output and error streams, and the files it leaves. Each test builds an argument list, most
 * of them over the legacy text dump of the data folder, and compares counts of lines or exact
 * lines with values the recording is known to give. Status 0 marks a good run, 1 a failed read or
 * write, and 2 a refused command line together with the usage text on standard error.
 */
#include "cli/cli_run.h"
#include "cli_runner.h"

#include <sstream>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace morvane {
namespace {

using testing::CliRun;
using testing::Data;
using testing::RunWith;

TEST(Cli, HelpVersionAndBadArguments) {
    const CliRun help = RunWith({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: morvane-cli"), std::string::npos);
    const CliRun version = RunWith({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find("0.3"), std::string::npos);
    // Each list must be refused with status 2: no arguments at all, an unknown option, a record
    // number of 0 or one that is not a number, an unknown locale name, and a --csv after the file
    // with nothing following it.
    for (const QStringList& bad :
         {QStringList{}, QStringList{"--bogus", "x.txt"}, QStringList{"--record", "0", "x.txt"},
          QStringList{"--record", "abc", "x.txt"}, QStringList{"--locale", "xx_nowhere", "x.txt"},
          QStringList{"x.txt", "--csv"}}) {
        const CliRun run = RunWith(bad);
        EXPECT_EQ(run.status, 2) << bad.join(' ').toStdString();
        EXPECT_NE(run.err.find("Usage:"), std::string::npos);
    }
}

TEST(Cli, LocaleNamesAsTheSystemWritesThem) {
    // Names with a codeset suffix, the C and POSIX names and a bare language_country name must all
    // be taken as locales, each run loading the recording with status 0.
    for (const char* name : {"C", "C.UTF-8", "POSIX", "de_DE.UTF-8", "en_US"}) {
        const CliRun run = RunWith({"--locale", name, Data("legacy-gr37-2018.txt")});
        EXPECT_EQ(run.status, 0) << name << run.err;
    }
}

TEST(Cli, SummaryAndStandardOutput) {
    const CliRun run = RunWith({"--csv", "-", "--locale", "C", Data("legacy-gr37-2018.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("files read: 1, EPS records: 24, UHF records: 12, frames dropped: "),
              std::string::npos)
        << run.err;
    // 25 newlines against the 24 EPS records that the summary on standard error reports.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 25);
}

TEST(Cli, AFailingFileIsNamedAndEarlierRecordsAreStillWritten) {
    QTemporaryDir dir;
    const QString csv = dir.filePath("out.csv");
    // Sorted, the missing file comes second.
    const CliRun run =
        RunWith({"--csv", csv, Data("zz-missing.txt"), Data("legacy-gr37-2018.txt")});
    // The missing file makes the status 1, yet the CSV still has the 25 CRLF lines of the complete
    // run above, so the records read before the failure are written out.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("zz-missing.txt: No such file or directory"), std::string::npos)
        << run.err;
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("\r\n"), 25);
}

TEST(Cli, AnUnwritableOutputFails) {
    // A folder that does not exist makes the output unwritable, which gives status 1 and names the
    // path.
    const CliRun run = RunWith({"--csv", "/nonexistent/dir/out.csv", Data("legacy-gr37-2018.txt")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write /nonexistent/dir/out.csv"), std::string::npos);
}

TEST(Cli, TlmSheetOfARecord) {
    const CliRun run =
        RunWith({"--tlm", "-", "--record", "2", "--locale", "de_DE", Data("legacy-gr37-2018.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line))
        all.push_back(line);
    // getline splits only at '\n', so each line keeps the '\r' of its CRLF ending, and the
    // expected strings below end in '\r'.
    ASSERT_EQ(all.size(), 35u);
    // Line 4 holds channels 0 and 1 of EPS record 2 (see the expected CSV).
    EXPECT_EQ(all[3],
              "Timestamp           1515964737           |  CAN RX Count        2840571         \r");
    // Line 24: channels 40 and 41; the thermistor with one decimal and a comma.
    EXPECT_EQ(all[23].substr(0, 42), "12V SNS #2          1012               |  ");
    // Character 42 starts the second column: 20 for the caption, 19 for the value, then "|  ".
    // With the de_DE locale, 29.3 is written with a comma.
    EXPECT_EQ(all[23].substr(42), "SNS #1 Temp         29,3    C       \r");
}

}  // namespace
}  // namespace morvane
