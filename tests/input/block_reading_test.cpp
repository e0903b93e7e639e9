// Reading a recording block by block gives what reading it whole gives, wherever the blocks end.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "input/kiss_reader.h"
#include "input/text_dump_reader.h"
#include "support/same_records.h"

namespace morvane {
namespace {

// Reads the whole file as raw bytes for the single-buffer reference decode.
std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(BlockReading, RecordingsGiveTheSameRecordsWhateverTheBlockSize) {
    // MORVANE_TEST_DATA is a macro holding the folder of sample recordings.
    const std::string data = MORVANE_TEST_DATA;
    for (const char* name : {"legacy-gr37-2018.txt", "gnuradio310-2026.txt",
                             "text-timestamps-2018.kss", "grsatellites-2026.kss"}) {
        const std::string path = data + "/" + name;
        // The suffix decides the format, as in the file readers.
        const bool kiss = std::string(name).ends_with(".kss");
        const std::string contents = Contents(path);
        DecoderSession whole;
        ReadResult wholeResult;
        // Reference: the whole file decoded from one buffer, with ProcessKissBytes for KISS and
        // ProcessTextDump for text dumps.
        if (kiss) {
            ProcessKissBytes(
                whole, {reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()},
                wholeResult);
        } else {
            ProcessTextDump(whole, contents, wholeResult);
        }
        // Block size 1 makes every byte a block; 7, 64, 113 and 4096 put block ends at different
        // places inside frames and lines.
        for (std::size_t block : {1, 7, 64, 113, 4096}) {
            DecoderSession blocks;
            const ReadResult result =
                kiss ? ReadKissFile(blocks, path, block) : ReadTextDump(blocks, path, block);
            EXPECT_EQ(result.status, ReadResult::Status::Read);
            // The dropped count must match as well as the records, so no frame may be lost or
            // counted twice at a block edge.
            EXPECT_EQ(result.framesDropped, wholeResult.framesDropped) << name << " " << block;
            // SessionDifference returns empty text when the two sessions hold the same records.
            EXPECT_EQ(testing::SessionDifference(whole, blocks), "");
        }
    }
}

TEST(BlockReading, AKissPieceTooLongForAFrameIsDroppedAcrossBlocks) {
    const std::string path = ::testing::TempDir() + "/long-piece.kss";
    // The reader starts a frame at the first byte, so these 5000 bytes are one piece longer than
    // the longest frame, and that piece is the one dropped frame.
    std::string file(5000, '\x41');  // no FEND for longer than any frame can be
    file += '\xC0';
    // A closed, short frame with command byte 0 after the long piece, which still yields one UHF
    // record.
    file += std::string(1, '\0') + "\x01\x05\x02" + std::string(59, '\x07') + '\xC0';
    // An unclosed tail is ignored, not counted as dropped, so the count stays at 1.
    file += std::string(3000, '\x41');  // unclosed at the end
    std::ofstream(path, std::ios::binary) << file;
    // Block 16 spreads the long piece over hundreds of blocks, while 1 << 20 holds the whole file
    // in one.
    for (std::size_t block : {16, 1000, 1 << 20}) {
        DecoderSession session;
        const ReadResult result = ReadKissFile(session, path, block);
        EXPECT_EQ(result.framesDropped, 1) << block;
        EXPECT_EQ(session.uhfStore.Count(), 1) << block;
    }
}

}  // namespace
}  // namespace morvane
