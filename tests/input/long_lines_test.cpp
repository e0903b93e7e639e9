// Lines too long to hold are read piece by piece; the records, frame buffer, length and reception
// time come out as when every line is held whole, wherever the pieces end.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "input/text_dump_reader.h"
#include "support/recordings.h"
#include "support/same_records.h"

namespace morvane {
namespace {

constexpr std::size_t kEveryLineWhole = std::numeric_limits<std::size_t>::max();

// A file that fails to open yields an empty string here, since the stream iterator starts at its
// end.
std::string ReadData(const char* name) {
    std::ifstream file(std::string(MORVANE_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A session whose buffer holds a UHF beacon's header and length, so that an asterisk run makes
// a record.
std::unique_ptr<DecoderSession> PrimedSession() {
    // Each reading below takes a fresh session from here, so the reference and every piecewise
    // reading start from identical state and any difference comes from the reading alone.
    auto session = std::make_unique<DecoderSession>();
    session->frame[0] = 1;
    session->frame[1] = 5;
    session->frame[2] = 2;
    session->frameLength = 62;
    return session;
}

// Reads the text with every line held whole, then with lines longer than each limit read in
// pieces, held in memory and fed in blocks as a file gives them; all must agree.
void ExpectReadLikeWholeLines(const std::string& text, const std::string& label,
                              std::initializer_list<std::size_t> limits = {0, 1, 16, 4000,
                                                                           kLongTextLine}) {
    SCOPED_TRACE(label);
    const auto reference = PrimedSession();
    ReadResult referenceResult;
    // The limit is the size_t maximum, so no line is ever split; every other reading is compared
    // with this one.
    ProcessTextDump(*reference, text, referenceResult, kEveryLineWhole);
    for (std::size_t limit : limits) {
        SCOPED_TRACE("lines read in pieces beyond " + std::to_string(limit));
        const auto inMemory = PrimedSession();
        ReadResult result;
        // The whole text is handed over at once, so only the line limit decides where pieces end.
        ProcessTextDump(*inMemory, text, result, limit);
        EXPECT_EQ(result.framesDropped, referenceResult.framesDropped);
        EXPECT_EQ(testing::SessionDifference(*reference, *inMemory), "");
        // Blocks of 7 bytes end inside most markers and numbers, adding block boundaries to the
        // piece boundaries the limit makes.
        for (std::size_t block : {7, 4096}) {
            SCOPED_TRACE("blocks of " + std::to_string(block));
            const auto blocks = PrimedSession();
            ReadResult blockResult;
            TextDumpLineReader reader(*blocks, blockResult, limit);
            // The callback forwards each block and whether it is the last one to the same reader,
            // which keeps its partial-line state between calls.
            ConsumeInBlocks(
                text,
                [&](std::string_view data, bool atEnd) { return reader.Consume(data, atEnd); },
                block);
            EXPECT_EQ(blockResult.framesDropped, referenceResult.framesDropped);
            EXPECT_EQ(testing::SessionDifference(*reference, *blocks), "");
        }
    }
    // One file per test: CTest runs the tests side by side.
    const std::string path = ::testing::TempDir() + "/long-lines-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                             ".txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ReadTextDump opens the path.
    std::ofstream(path, std::ios::binary) << text;
    const auto fromFile = PrimedSession();
    const ReadResult fileResult = ReadTextDump(*fromFile, path, 1000);
    // The status check comes first because a failed open would leave the session as primed and
    // could still match an input that makes no record.
    EXPECT_EQ(fileResult.status, ReadResult::Status::Read);
    EXPECT_EQ(fileResult.framesDropped, referenceResult.framesDropped);
    EXPECT_EQ(testing::SessionDifference(*reference, *fromFile), "");
}

TEST(LongLines, EachLineKindReadsAsWhenHeldWhole) {
    const std::string filler(70000, 'x');  // longer than kLongTextLine together with the rest
    const std::string spaces(70000, ' ');
    const std::string zeros(70000, '0');
    // Every case ends in 33 asterisks so the primed session emits a record that shows what the
    // long line left behind; the case with two 32-asterisk runs shows that 32 is too few.
    const std::string stars33(33, '*');
    const std::pair<std::string, std::string> cases[] = {
        {"length after spaces", "pdu_length = " + spaces + "113 bytes\n" + stars33},
        {"length digits that run on", "pdu_length = " + zeros + "62" + filler + "\n" + stars33},
        {"marker far out, column number", "pdu_length = 62 " + filler + "pdu_length\n" + stars33},
        {"marker only far out", filler + "pdu_length " + filler + "\n" + stars33},
        {"equals marker far out", filler + "pdu length =        62 bytes" + filler + stars33},
        {"equals number after zeros", "pdu length = " + zeros + "62.5" + zeros + "1\n" + stars33},
        {"both markers", "pdu_length = 113 " + filler + "pdu length = 62" + filler + stars33},
        {"first equals marker counts", "pdu length = 62 " + filler + "pdu length = 99 " + stars33},
        {"half-built markers",
         "pdu_lengtpdu length  =pdu lengthpdu_length" + filler + "\n" + stars33},
        {"equals marker at the end", filler + "pdu length =\n" + stars33},
        {"reception time", "2026-11-28 09:41:13.704875" + filler + "\n" + stars33},
        {"no reception time", "2026-11-28 0941:13.704875" + filler + "\n" + stars33},
        {"dump line", "0000: 01 05 02 " + filler + " 7f\n0003: 44 " + spaces + "55\n" + stars33},
        {"dump items long and odd", "0000: 0x" + zeros + "ff &h" + zeros + "1 " + zeros +
                                        "\t2 3\r  4 5 6 7 8 9 a b c d e f 11 " + filler + "\n" +
                                        stars33},
        {"dump address long", "00" + zeros + "1:0::" + filler + " ab cd\n" + stars33},
        {"dump address beyond 32 bits", "00ffffffffff: ab cd " + filler + "\n" + stars33},
        {"dump line without items", "00" + zeros + "\n" + stars33},
        {"dump line ending in a space", "0004: 09 " + spaces + "\n" + stars33},
        {"not a dump line", "0:00 11 22 " + filler + "\n" + stars33},
        {"asterisk run far out", filler + stars33 + filler},
        {"32 asterisks are no run", filler + std::string(32, '*') + "x" + std::string(32, '*')},
        {"run at the end without a line feed", filler + std::string(40, '*')},
        {"packet through long lines",
         "2018-01-14 21:18:51.691867" + filler + "\npdu_length = 62" + spaces + "\n" +
             testing::DumpLines(testing::Packet(62, 9), spaces + "\n") + stars33 + filler},
    };
    // Each case uses the default limits, from 0 (every line in pieces) to kLongTextLine.
    for (const auto& [label, text] : cases) {
        ExpectReadLikeWholeLines(text, label);
    }
}

TEST(LongLines, RecordingsWithCarriageReturnsOnlyReadAsOneLine) {
    for (const char* name : {"legacy-gr37-2018.txt", "gnuradio310-2026.txt"}) {
        std::string text = ReadData(name);
        // With every line feed turned into a carriage return the recording has no line feed, so
        // the three copies together form a single line three times the file's length.
        std::replace(text.begin(), text.end(), '\n', '\r');
        ExpectReadLikeWholeLines(text + text + text, name);
    }
}

TEST(LongLines, RecordingsReadAsWhenHeldWholeWhateverTheLimit) {
    for (const char* name : {"legacy-gr37-2018.txt", "gnuradio310-2026.txt"}) {
        // Neighbouring limits such as 13 and 14, or 19 and 20, move the piece boundary by one byte
        // within the same lines.
        ExpectReadLikeWholeLines(ReadData(name), name, {0, 1, 13, 14, 19, 20, 40});
    }
}

// Texts of random lines built from the pieces the reader looks for.
TEST(LongLines, RandomLinesReadAsWhenHeldWhole) {
    // The fixed seed makes every run build the same 400 texts, so a failure repeats.
    std::mt19937 random(1212);
    const char* pieces[] = {"pdu_length", "pdu length =",
                            " = ",        "  ",
                            "0",          "00",
                            "0010:",      "ff",
                            "0x",         "&h",
                            "\t",         "\r",
                            "*",          "******",
                            "1",          "62",
                            "113",        ".5",
                            "e",          "-",
                            ":",          "2026-11-28 09:41:13.1",
                            "x",          "1e400"};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        // Each text has 1 to 6 lines of 0 to 39 pieces each.
        const int lines = 1 + static_cast<int>(random() % 6);
        for (int line = 0; line < lines; ++line) {
            const int count = static_cast<int>(random() % 40);
            for (int i = 0; i < count; ++i)
                text += pieces[random() % std::size(pieces)];
            // One line in five gets 33 to 35 asterisks, enough for a run, so some texts make
            // records.
            if (random() % 5 == 0)
                text += std::string(33 + random() % 3, '*');
            text += '\n';
        }
        // Half the texts lose their last line feed, so the final line ends only at the end of the
        // text.
        if (random() % 2 == 0)
            text.pop_back();
        // The text serves as its own trace label, so a failure shows the exact input.
        ExpectReadLikeWholeLines(text, text, {0, 5, 14, 30});
        // Stopping at the first failing round keeps one fault from repeating through up to 400
        // rounds of traces.
        if (::testing::Test::HasFailure())
            return;
    }
}

// A 16 MB line costs the reader no more than a few blocks of memory.
TEST(LongLines, MemoryStaysBoundedForALineWithoutLineFeed) {
    std::string text;
    // The repeated chunk holds a reception time, an equals marker, dump-like items and an
    // 8-asterisk run, so the reader meets every kind of piece it looks for along a 16 MiB (16 <<
    // 20 bytes) line that never ends.
    while (text.size() < (16u << 20))
        text += "2026-11-28 09:41:13 pdu length = 62 0000: 01 05 02 ******** ";
    // Only this closing run is long enough to make a record, which gives the one UHF record
    // checked below.
    text += std::string(33, '*');
    std::size_t largestBlock = 0;
    const auto session = PrimedSession();
    ReadResult result;
    TextDumpLineReader reader(*session, result);
    ConsumeInBlocks(
        text,
        [&](std::string_view data, bool atEnd) {
            // The largest block the reader is handed is tracked, and the check below requires it
            // to stay within 4 * kLongTextLine, far below the line's length.
            largestBlock = std::max(largestBlock, data.size());
            return reader.Consume(data, atEnd);
        },
        64 * 1024);
    EXPECT_LE(largestBlock, 4 * kLongTextLine);
    EXPECT_EQ(session->uhfStore.Count(), 1);
    const auto reference = PrimedSession();
    ReadResult referenceResult;
    // The same text read with the line held whole must leave the same session, so bounding memory
    // changes no result.
    ProcessTextDump(*reference, text, referenceResult, kEveryLineWhole);
    EXPECT_EQ(testing::SessionDifference(*reference, *session), "");
}

TEST(LongLines, AnEmptyTextReadsNothing) {
    const auto session = PrimedSession();
    ReadResult result;
    ProcessTextDump(*session, std::string_view{}, result);
    // The empty text is read with the default limit and with limit 0; neither may make a record or
    // count a dropped frame.
    ProcessTextDump(*session, std::string_view{}, result, 0);
    EXPECT_EQ(session->uhfStore.Count() + session->epsStore.Count(), 0);
    EXPECT_EQ(result.framesDropped, 0);
}

}  // namespace
}  // namespace morvane
