// Loads of SatNOGS DB exports: packets decoded as KISS data frames are, copies of one
// transmission merged into one record, problems reported with their file and line.
#include "input/satnogs_reader.h"

#include "input/copy_merge.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "input/kiss_reader.h"
#include "input/packet_dispatch.h"
#include "support/recordings.h"
#include "support/same_records.h"

namespace morvane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::Packet;

// One station's copy of a frame.
struct Copy {
    // Exactly 19 characters; index 10 is the space that JsonExport turns into 'T'.
    std::string time;  // "YYYY-MM-DD hh:mm:ss"
    // CsvExport never writes this field, so only the JSON tests carry observers.
    std::string observer;
    Bytes bytes;
};

// Each byte becomes two digits, high nibble first, so 0x0A gives "0a", or "0A" when upper is set.
std::string Hex(const Bytes& bytes, bool upper = false) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Lines have the form "time|hex" and never carry the observer. Odd-indexed copies are written in
// upper case, and every third line, starting with the first, ends in "\r\n": copy 0 is lower case
// with CRLF, copy 1 upper case with LF, copy 2 lower case with LF, copy 3 upper case with CRLF.
// The reader must therefore take both cases and both endings.
std::string CsvExport(const std::vector<Copy>& copies) {
    std::string out;
    for (std::size_t i = 0; i < copies.size(); ++i)
        out += copies[i].time + "|" + Hex(copies[i].bytes, i % 2 == 1) + (i % 3 ? "\n" : "\r\n");
    return out;
}

// Builds a page shaped like the API's, with count, results and a fixed norad_cat_id. Odd-indexed
// entries get a ".000Z" fraction and even ones a plain "Z", so both timestamp forms are read.
// Entries after the first are preceded by ",\n", which keeps one object per line.
std::string JsonExport(const std::vector<Copy>& copies) {
    std::string out = "{\"count\": " + std::to_string(copies.size()) + ", \"results\": [\n";
    for (std::size_t i = 0; i < copies.size(); ++i) {
        std::string iso = copies[i].time;
        iso[10] = 'T';
        out += std::string(i ? ",\n" : "") + "  {\"norad_cat_id\": 99999, \"frame\": \"" +
               Hex(copies[i].bytes) + "\", \"timestamp\": \"" + iso + (i % 2 ? ".000Z" : "Z") +
               "\", \"observer\": \"" + copies[i].observer + "\"}";
    }
    return out + "\n]}\n";
}

// Binary mode keeps "\r\n" endings byte for byte. The same name is rewritten by each case that
// reuses it, as window.csv is.
std::string WriteFile(const std::string& name, const std::string& content) {
    const std::string path = ::testing::TempDir() + "/" + name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // whole before its path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// The offset is added to a fixed base second and scaled to microseconds. The buffer holds exactly
// the 19 characters with no terminator, so the string is built from an explicit length.
std::string TimeAt(int seconds) {
    char text[19];
    FormatReceptionTime((1609885689LL + seconds) * kMicrosecondsPerSecond, text);
    return {text, 19};
}

// Record counts are reset first so that the second Load into the same session in the first test
// numbers and counts only its own records.
LoadOutcome Load(DecoderSession& session, const std::vector<std::string>& paths,
                 MergeSettings settings = {}) {
    session.ResetRecordCounts();
    SatnogsReader reader(settings);
    SilentLoadObserver observer;
    return LoadRecordings(session, paths, reader, observer);
}

// The record that a packet gives when it is decoded alone.
TelemetryRecord Decoded(const Bytes& packet, BeaconKind kind) {
    // A fresh session makes the packet's record number 1 of its kind.
    DecoderSession session;
    EXPECT_TRUE(DispatchPacket(session, packet));
    return *session.Store(kind).Record(1);
}

TEST(SatnogsLoad, ShuffledCopiesFromSeveralStationsBecomeOneRecordPerTransmission) {
    // Twelve transmissions 40 s apart, EPS and UHF in turn, each heard by one to four stations
    // up to 20 s late; one is no beacon. The copies come shuffled, in two exports.
    struct Sent {
        Bytes packet;
        int second;
        std::vector<std::string> stations;
    };
    const std::vector<std::string> names = {"DL4PD-JN58td", "M0XYZ", "JA1ABC", "VK5QI"};
    std::vector<Sent> sent;
    std::vector<Copy> copies;
    // A fixed seed makes the delays and the shuffle the same on every run.
    std::mt19937 random(7);
    for (int t = 0; t < 12; ++t) {
        // Odd t gives 62-byte UHF packets and even t gives 113-byte EPS packets. The seed t*5+1
        // makes the bytes of each transmission differ.
        Sent s{Packet(t % 2 ? 62 : 113, static_cast<std::uint8_t>(t * 5 + 1)), 40 * t, {}};
        if (t == 5)
            s.packet = Packet(20, 9);
        // Cycles 1, 2, 3, 4, so the twelve transmissions make 3 × (1+2+3+4) = 30 copies.
        const int heard = 1 + t % 4;
        for (int k = 0; k < heard; ++k) {
            // Rotating by t changes which name hears each transmission first.
            s.stations.push_back(names[(t + k) % 4]);
            // The first station's copy is at the exact second and the others come 1 to 20 s later.
            // The first copy is therefore strictly the earliest, and no copy reaches the next
            // transmission 40 s on.
            copies.push_back({TimeAt(s.second + (k == 0 ? 0 : 1 + static_cast<int>(random() % 20))),
                              s.stations.back(), s.packet});
        }
        sent.push_back(s);
    }
    std::shuffle(copies.begin(), copies.end(), random);
    // 30 copies split into two exports of 15 each, so some transmissions have copies in both
    // files.
    const std::size_t half = copies.size() / 2;
    const std::string a = WriteFile(
        "network-a.json", JsonExport({copies.begin(), copies.begin() + static_cast<long>(half)}));
    const std::string b = WriteFile(
        "network-b.json", JsonExport({copies.begin() + static_cast<long>(half), copies.end()}));

    DecoderSession session;
    const LoadOutcome outcome = Load(session, {a, b});
    EXPECT_TRUE(outcome.Complete());
    EXPECT_EQ(outcome.filesRead, 2);
    // 30 copies minus 12 transmissions is 18. The two copies of the non-beacon at t = 5 merge too,
    // before they are dropped as one frame.
    EXPECT_EQ(outcome.copiesMerged, static_cast<int>(copies.size()) - 12);
    EXPECT_EQ(outcome.framesDropped, 1);
    EXPECT_EQ(outcome.entriesUnreadable, 0);
    EXPECT_EQ(session.epsStore.Count(), 6);
    EXPECT_EQ(session.uhfStore.Count(), 5);
    int eps = 0, uhf = 0;
    for (const Sent& s : sent) {
        if (s.packet.size() == 20)
            continue;
        const BeaconKind kind = s.packet.size() == 62 ? BeaconKind::Uhf : BeaconKind::Eps;
        // Records of each kind are numbered in time order, which is the order of sent.
        const int n = kind == BeaconKind::Eps ? ++eps : ++uhf;
        const TelemetryRecord& record = *session.Store(kind).Record(n);
        // A merged record takes the time of its earliest copy.
        EXPECT_EQ(record.timestamp.View(), TimeAt(s.second)) << n;
        EXPECT_TRUE(testing::SameValues(record, Decoded(s.packet, kind)));
        const auto heard = session.stations.Of(kind, n);
        ASSERT_TRUE(heard);
        EXPECT_EQ(heard->stations, static_cast<int>(s.stations.size()));
        // The first station heard it first; the order of the others follows their times.
        EXPECT_EQ(heard->observers.front(), s.stations.front());
        // Only the first observer's place is fixed; the others are checked as a set.
        EXPECT_TRUE(std::is_permutation(heard->observers.begin(), heard->observers.end(),
                                        s.stations.begin(), s.stations.end()));
    }

    // Without the merge: every copy is a record, in the order of the files and their lines.
    const LoadOutcome unmerged = Load(session, {a, b}, {false});
    EXPECT_EQ(unmerged.copiesMerged, 0);
    // Every one of the 30 copies either becomes a record or is counted as dropped.
    EXPECT_EQ(session.epsStore.Count() + session.uhfStore.Count() + unmerged.framesDropped,
              static_cast<int>(copies.size()));
    int n = 0;
    // The shuffled vector is also the file order, since a holds its first half and b the rest.
    for (const Copy& copy : copies) {
        if (copy.bytes.size() != 113)
            continue;
        EXPECT_EQ(session.epsStore.Record(++n)->timestamp.View(), copy.time);
        // Without merging, no station list is kept for a record.
        EXPECT_FALSE(session.stations.Of(BeaconKind::Eps, n));
    }
}

TEST(SatnogsLoad, TheWindowRunsFromATransmissionsEarliestCopy) {
    const Bytes p = Packet(113, 3);
    const Bytes q = Packet(113, 4);
    struct Case {
        std::vector<std::pair<int, const Bytes*>> copies;  // second, bytes
        int windowSeconds;
        std::vector<int> records;  // their seconds, in order
        // The station count of each record, in order.
        std::vector<int> stations;
    };
    const Case cases[] = {
        {{{0, &p}, {30, &p}}, 30, {0}, {2}},
        {{{0, &p}, {31, &p}}, 30, {0, 31}, {1, 1}},
        // Anchored at the earliest copy: 0..30 is one, 45 starts the next, 70 joins it.
        {{{70, &p}, {0, &p}, {45, &p}, {20, &p}}, 30, {0, 45}, {2, 2}},
        {{{0, &p}, {10, &p}}, 5, {0, 10}, {1, 1}},
        {{{0, &p}, {0, &p}}, 0, {0}, {2}},
        // Other bytes at the same time are another transmission; ties keep the reading order.
        {{{5, &q}, {5, &p}, {9, &q}}, 30, {5, 5}, {2, 1}},
    };
    for (const Case& c : cases) {
        std::vector<Copy> copies;
        for (const auto& [second, bytes] : c.copies)
            copies.push_back({TimeAt(second), "", *bytes});
        const std::string path = WriteFile("window.csv", CsvExport(copies));
        DecoderSession session;
        // The window is given in microseconds, after the flag that turns merging on.
        const LoadOutcome outcome =
            Load(session, {path}, {true, c.windowSeconds * kMicrosecondsPerSecond});
        ASSERT_EQ(session.epsStore.Count(), static_cast<int>(c.records.size()));
        EXPECT_EQ(outcome.copiesMerged, static_cast<int>(c.copies.size() - c.records.size()));
        for (int n = 1; n <= session.epsStore.Count(); ++n) {
            EXPECT_EQ(session.epsStore.Record(n)->timestamp.View(), TimeAt(c.records[n - 1]));
            // Copies with an empty observer name still count as stations.
            EXPECT_EQ(session.stations.Of(BeaconKind::Eps, n)->stations, c.stations[n - 1]);
        }
    }
    // Tie at 5 s: q was read first, so its record comes first.
    std::vector<Copy> tie{{TimeAt(5), "", q}, {TimeAt(5), "", p}};
    DecoderSession session;
    Load(session, {WriteFile("tie.csv", CsvExport(tie))});
    // The first EPS record decodes to q's values, so the copy read first is also decoded first.
    EXPECT_TRUE(testing::SameValues(*session.epsStore.Record(1), Decoded(q, BeaconKind::Eps)));
}

TEST(SatnogsLoad, FramesWhoseHashesAgreeAreToldApartByTheirBytes) {
    // Every frame collides under this hash: the merge must still part them by their bytes.
    HeldFrames frames;
    // a and b share a length but not their bytes, and c has another length.
    const Bytes a = Packet(113, 1), b = Packet(113, 2), c = Packet(62, 1);
    // The copy at 40 s lies beyond a 30 s window from a's copy at 0, and the copies at 4 s and 5 s
    // are added after it, out of time order.
    const std::vector<std::pair<int, const Bytes*>> copies = {{0, &a},  {1, &b}, {2, &a}, {3, &c},
                                                              {40, &a}, {4, &b}, {5, &c}};
    for (const auto& [second, bytes] : copies)
        frames.Add({second * kMicrosecondsPerSecond, "", *bytes, 1});
    const auto collide = [](std::span<const std::uint8_t>) { return std::uint64_t{7}; };
    // Both the colliding hash and the default hash must give the same four transmissions.
    for (const auto& hash : {FrameHash(collide), FrameHash(DefaultFrameHash)}) {
        const MergedFrames merged = MergeCopies(frames, 30 * kMicrosecondsPerSecond, hash);
        std::vector<std::string> seen;
        for (const Transmission& t : merged.transmissions) {
            seen.push_back(std::to_string(t.time / kMicrosecondsPerSecond) + ":" +
                           std::to_string(t.copies) + ":" + std::to_string(t.size));
        }
        // Each entry is second:copies:size. a merges its copies at 0 and 2, b its copies at 1 and
        // 4, and c its copies at 3 and 5, while a at 40 stands alone. Transmissions are ordered by
        // time.
        EXPECT_EQ(seen, (std::vector<std::string>{"0:2:113", "1:2:113", "3:2:62", "40:1:113"}));
    }
}

TEST(SatnogsLoad, HeldFramesKeepTheirBytesAcrossBlocks) {
    // Frames of 1 to 513 bytes, 1.3 MB in all: the blocks grow from small to large, and every
    // frame read back after the last was added holds its own bytes.
    HeldFrames frames;
    std::vector<Bytes> added;
    for (int i = 0; i < 5000; ++i) {
        // Lengths i*37 % 513 + 1 run from 1 to 513 bytes.
        Bytes bytes(static_cast<std::size_t>(1 + i * 37 % 513));
        for (std::size_t k = 0; k < bytes.size(); ++k)
            bytes[k] = static_cast<std::uint8_t>(i + k);
        added.push_back(std::move(bytes));
        // The first field is set to i, so the frames sit i microseconds apart.
        frames.Add({i, "", added.back(), 1});
    }
    ASSERT_EQ(frames.Size(), added.size());
    for (std::size_t i = 0; i < added.size(); ++i) {
        // Reading back only after the last Add checks that storage grown later never moved or
        // overwrote earlier frames.
        const auto held = frames.Bytes(i);
        ASSERT_TRUE(std::equal(held.begin(), held.end(), added[i].begin(), added[i].end())) << i;
    }
}

TEST(SatnogsLoad, ABeaconRepeatedManyTimesMergesInItsWindows) {
    // The same bytes every second for a day: transmissions of 31 copies each (0..30 s).
    HeldFrames frames;
    const Bytes p = Packet(62, 9);
    // Frames are added latest first, so the merge cannot rely on the order they were added in.
    for (int second = 86399; second >= 0; --second)
        frames.Add({second * kMicrosecondsPerSecond, "", p, 1});
    const MergedFrames merged = MergeCopies(frames, 30 * kMicrosecondsPerSecond);
    // 86400 one-second copies fall into groups of 31 (0..30, 31..61, …). Since 86400 = 31 × 2787 +
    // 3, there are 2788 transmissions, the last of 3 copies, which is what (n + 30) / 31 rounds up
    // to.
    ASSERT_EQ(merged.transmissions.size(), (86400u + 30) / 31);
    // The second transmission is anchored at its own earliest copy, 31 s.
    EXPECT_EQ(merged.transmissions[1].time, 31 * kMicrosecondsPerSecond);
    EXPECT_EQ(merged.transmissions[1].copies, 31u);
}

TEST(SatnogsLoad, AStationThatSentACopyTwiceCountsOnce) {
    const Bytes p = Packet(62, 3);
    const std::string path = WriteFile(
        "twice.json",
        JsonExport(
            {{TimeAt(0), "A", p}, {TimeAt(3), "B", p}, {TimeAt(4), "A", p}, {TimeAt(5), "", p}}));
    DecoderSession session;
    Load(session, {path});
    ASSERT_EQ(session.uhfStore.Count(), 1);
    const auto heard = session.stations.Of(BeaconKind::Uhf, 1);
    EXPECT_EQ(heard->stations, 3);  // A, B and one that the export does not name
    // A is listed once, in time order before B, and the unnamed copy adds to the count but not to
    // the names.
    EXPECT_EQ(heard->observers, (std::vector<std::string_view>{"A", "B"}));
}

TEST(SatnogsLoad, PacketsAreDecodedAsKissDataFramesAre) {
    // Header test on bytes 1 and 2 only, the dispatch's lengths, frames of any length.
    Bytes header0 = Packet(112, 2);
    // The first byte is changed, leaving bytes 1 and 2 of the header as they were.
    header0[0] = 0x00;
    Bytes header3 = Packet(113, 2);
    // Here byte 2 of the header is changed instead.
    header3[2] = 0x03;
    const std::vector<Bytes> packets = {Packet(113, 1), header0,   header3,        Packet(62, 5),
                                        Packet(61, 5),  Packet(2), Packet(513, 1), Packet(114)};
    std::vector<Copy> copies;
    Bytes kiss;
    for (std::size_t i = 0; i < packets.size(); ++i) {
        const std::string time = TimeAt(static_cast<int>(i));
        copies.push_back({time, "", packets[i]});
        // Each data frame is preceded by the bytes C0 09 and the copy's time text, so the KISS
        // records' timestamps can be compared with the CSV ones below.
        kiss.push_back(0xC0);
        kiss.push_back(0x09);
        kiss.insert(kiss.end(), time.begin(), time.end());
        const Bytes frame = testing::KissFrame(0x00, packets[i]);
        kiss.insert(kiss.end(), frame.begin(), frame.end());
    }
    DecoderSession fromKiss;
    ReadResult kissResult;
    ProcessKissBytes(fromKiss, kiss, kissResult);
    // Every packet has its own second and its own bytes, so merging must change nothing.
    for (const bool merge : {false, true}) {
        DecoderSession session;
        const LoadOutcome outcome =
            Load(session, {WriteFile("packets.csv", CsvExport(copies))}, {merge});
        // The CSV path drops exactly the frames the KISS path drops.
        EXPECT_EQ(outcome.framesDropped, kissResult.framesDropped);
        for (const BeaconKind kind : {BeaconKind::Eps, BeaconKind::Uhf}) {
            ASSERT_EQ(session.Store(kind).Count(), fromKiss.Store(kind).Count());
            for (int n = 1; n <= session.Store(kind).Count(); ++n) {
                EXPECT_EQ(session.Store(kind).Record(n)->timestamp,
                          fromKiss.Store(kind).Record(n)->timestamp);
                EXPECT_TRUE(testing::SameValues(*session.Store(kind).Record(n),
                                                *fromKiss.Store(kind).Record(n)));
            }
        }
    }
    EXPECT_EQ(fromKiss.epsStore.Count(), 2);
    EXPECT_EQ(fromKiss.uhfStore.Count(), 1);
}

// Records each observer call with the EPS record count at that moment. That shows when frames are
// decoded relative to the files being read.
class EventLog : public LoadObserver {
  public:
    explicit EventLog(const DecoderSession& session) : session_(session) {}
    void BeforeFile(const std::string& path) override { events.push_back("before " + path); }
    void AfterFile(const std::string& path) override {
        events.push_back("after " + path + " " + std::to_string(session_.epsStore.Count()));
    }
    void AfterLoadEnd() override {
        events.push_back("end " + std::to_string(session_.epsStore.Count()));
    }
    std::vector<std::string> events;

  private:
    const DecoderSession& session_;
};

TEST(SatnogsLoad, UnreadableEntriesAreNamedAndAMissingFileEndsTheLoad) {
    const Bytes p = Packet(113, 1);
    const std::string good = TimeAt(0) + "|" + Hex(p) + "\n";
    const std::string a =
        WriteFile("bad-lines.csv", good + "this line holds no frame at all\n" + TimeAt(1) + "|0\n" +
                                       TimeAt(2) + "|" + Hex(Packet(113, 2)));
    const std::string missing = ::testing::TempDir() + "/no-such-export.csv";
    DecoderSession session;
    session.ResetRecordCounts();
    SatnogsReader reader;
    EventLog log(session);
    // The second path does not exist, and a is listed again after it.
    const LoadOutcome outcome = LoadRecordings(session, {a, missing, a}, reader, log);
    EXPECT_EQ(outcome.entriesUnreadable, 2);
    ASSERT_EQ(outcome.entryProblems.size(), 2u);
    EXPECT_EQ(DescribeProblem(outcome.entryProblems[0]),
              a + ": line 2: no \"|\" after a time of the form YYYY-MM-DD HH:MM:SS");
    EXPECT_EQ(DescribeProblem(outcome.entryProblems[1]),
              a + ": line 3: frame has an odd number of hex digits");
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->path, missing);
    // The frames read before the failure are still merged and decoded.
    EXPECT_EQ(session.epsStore.Count(), 2);
    // The count is still 0 after the first file, so decoding waits until the load ends. The
    // missing file gets no "after" event, and the third path is never read.
    EXPECT_EQ(log.events, (std::vector<std::string>{"before " + a, "after " + a + " 0",
                                                    "before " + missing, "end 2"}));
}

TEST(SatnogsLoad, ManyBadEntriesAreAllCountedAndTheFirstHundredKept) {
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "not a frame\n";
    DecoderSession session;
    // Every one of the 5000 lines lacks a time and a frame.
    const LoadOutcome outcome = Load(session, {WriteFile("all-bad.csv", text)});
    EXPECT_EQ(outcome.entriesUnreadable, 5000);
    // Every bad entry is counted, but only the first kReportedEntries problems are kept.
    EXPECT_EQ(outcome.entryProblems.size(), ReadResult::kReportedEntries);
    // Unreadable entries alone do not make a load incomplete.
    EXPECT_TRUE(outcome.Complete());
}

}  // namespace
}  // namespace morvane
