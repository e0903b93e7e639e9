/*
 * Checks LoadRecordings, which reads a list of recording files in order into one DecoderSession,
 * calls the observer's BeforeFile and AfterFile around each file, and stops at the first file that
 * fails, reporting how many files were read and which one failed; FormatForPath picks a reader by
 * extension.
 */
#include "input/batch_load.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/recordings.h"

namespace morvane {
namespace {

// Logs each callback as text; AfterFile adds the EPS count at that moment, showing that each file
// adds to the same session. It keeps a reference, so the session must outlive it.
class RecordingObserver : public LoadObserver {
  public:
    explicit RecordingObserver(const DecoderSession& session) : session_(session) {}
    void BeforeFile(const std::string& path) override { events.push_back("before " + path); }
    void AfterFile(const std::string& path) override {
        events.push_back("after " + path + " eps=" + std::to_string(session_.epsStore.Count()));
    }
    std::vector<std::string> events;

  private:
    const DecoderSession& session_;
};

// Writes epsPackets legacy text-dump packets into the gtest temp folder; seconds are a single
// digit, so the stamps run 10:00:00, 10:00:01 and so on while i stays below 10.
std::string WriteDump(const std::string& name, int epsPackets) {
    const std::string path = ::testing::TempDir() + "/" + name;
    std::ofstream file(path, std::ios::binary);
    for (int i = 0; i < epsPackets; ++i) {
        file << testing::LegacyPacket("2018-01-14 10:00:0" + std::to_string(i),
                                      testing::Packet(113));
    }
    return path;
}

TEST(BatchLoad, ReadsFilesInOrderIntoTheSameStoresAndStopsAtAFailure) {
    const std::string a = WriteDump("a.txt", 2);
    const std::string b = WriteDump("b.txt", 3);
    const std::string missing = ::testing::TempDir() + "/missing.txt";
    DecoderSession session;
    session.ResetRecordCounts();
    RecordingObserver observer(session);
    const LoadOutcome outcome =
        LoadRecordings(session, {a, missing, b}, RecordingFormat::TextDump, observer);
    // File a is read, the missing file fails, and b is never opened: hence one file read, two EPS
    // records, and no "after" event for the missing file.
    EXPECT_EQ(outcome.filesRead, 1);
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->path, missing);
    EXPECT_FALSE(outcome.Complete());
    EXPECT_EQ(session.epsStore.Count(), 2);
    // The session's inputPath is left at the file that failed.
    EXPECT_EQ(session.inputPath, missing);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"before " + a, "after " + a + " eps=2",
                                                         "before " + missing}));

    session.ResetRecordCounts();
    const LoadOutcome full = LoadRecordings(session, {a, b}, RecordingFormat::TextDump, observer);
    EXPECT_TRUE(full.Complete());
    EXPECT_EQ(full.filesRead, 2);
    // Two packets from a and three from b make five.
    EXPECT_EQ(session.epsStore.Count(), 5);
    // Record 3 is b's first packet, stamped 10:00:00, right after a's two records, since records
    // are numbered from 1.
    EXPECT_EQ(session.epsStore.Record(3)->timestamp.View(), "2018-01-14 10:00:00");
}

TEST(BatchLoad, FormatsByExtension) {
    // The extension is matched regardless of case, and a name without a dot, even "kss", is read
    // as a text dump.
    EXPECT_EQ(FormatForPath("x/pass.KSS"), RecordingFormat::Kiss);
    EXPECT_EQ(FormatForPath("x/pass.txt"), RecordingFormat::TextDump);
    EXPECT_EQ(FormatForPath("kss"), RecordingFormat::TextDump);
}

}  // namespace
}  // namespace morvane
