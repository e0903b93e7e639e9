// Recordings written by the real GNU Radio and gr-satellites blocks, decoded through the command
// line and compared byte for byte with CSV files computed independently from the beacon layouts.
#include <sstream>

#include <gtest/gtest.h>
#include <QFile>

#include "cli/cli_run.h"

namespace morvane {
namespace {

// One recording: its data file name, whether it is read with --kiss, and text that the summary on
// standard error must contain.
struct Recording {
    const char* file;
    bool kiss;
    const char* summary;
};

// Reads a file from the expected/ directory. A file that cannot be opened records a failure and
// gives an empty string, so the comparison fails as well.
std::string Expected(const std::string& name) {
    QFile file(QStringLiteral(MORVANE_TEST_DATA "/expected/") + QString::fromStdString(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
}

// Lets gtest print a parameter as its file name instead of as raw bytes.
void PrintTo(const Recording& recording, std::ostream* os) {
    *os << recording.file;
}

class RecordingsTest : public ::testing::TestWithParam<Recording> {};

TEST_P(RecordingsTest, CsvMatchesInPointAndCommaLocales) {
    const Recording& r = GetParam();
    // Drops the last extension, e.g. "legacy-gr37-2018.txt" gives "legacy-gr37-2018", whose
    // expected CSV is "legacy-gr37-2018.csv".
    const std::string base = std::string(r.file).substr(0, std::string(r.file).rfind('.'));
    std::string expected = Expected(base + ".csv");
    for (const char* locale : {"en_US", "de_DE"}) {
        QStringList arguments{"morvane-cli", "--csv", "-", "--locale", locale};
        if (r.kiss)
            arguments << "--kiss";
        arguments << QStringLiteral(MORVANE_TEST_DATA "/") + r.file;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunCli(arguments, out, err), 0) << err.str();
        EXPECT_NE(err.str().find(r.summary), std::string::npos) << err.str();
        EXPECT_TRUE(out.str() == expected) << r.file << " in " << locale;
        // After the en_US run, every point in the expected text becomes a comma for the de_DE run.
        // This is why en_US must come first in the list.
        std::replace(expected.begin(), expected.end(), '.', ',');
    }
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, RecordingsTest,
    ::testing::Values(Recording{"legacy-gr37-2018.txt", false, "EPS records: 24, UHF records: 12"},
                      Recording{"gnuradio310-2026.txt", false, "EPS records: 36, UHF records: 18"},
                      Recording{"text-timestamps-2018.kss", true,
                                "EPS records: 28, UHF records: 13"},
                      Recording{"grsatellites-2026.kss", true, "EPS records: 36, UHF records: 19"}),
    [](const auto& info) {
        // Test names allow only letters, digits and '_', so "grsatellites-2026.kss" becomes
        // "grsatellites_2026_kss".
        std::string name = info.param.file;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

}  // namespace
}  // namespace morvane
