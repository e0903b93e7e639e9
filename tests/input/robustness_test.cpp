// Random, truncated and mutated recordings through both readers; run under the sanitizers this
// shows that no input makes a reader touch memory outside its buffers.
#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "input/kiss_reader.h"
#include "input/text_dump_reader.h"
#include "support/same_records.h"

namespace morvane {
namespace {

std::string ReadData(const char* name) {
    std::ifstream file(std::string(MORVANE_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void FeedBoth(DecoderSession& session, const std::string& bytes) {
    ReadResult result;
    ProcessTextDump(session, bytes, result);
    ProcessKissBytes(session, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                     result);
}

// A session that survived bad input still decodes a sound recording as a fresh one does: what
// carries over from packet to packet (frame, length, time) holds no trace of the garbage.
void ExpectDecodesLikeFresh(DecoderSession& survivor, const std::string& recording) {
    DecoderSession fresh;
    ReadResult freshResult;
    ProcessTextDump(fresh, recording, freshResult);
    survivor.ResetRecordCounts();
    ReadResult result;
    ProcessTextDump(survivor, recording, result);
    EXPECT_EQ(result.framesDropped, freshResult.framesDropped);
    EXPECT_EQ(testing::RecordsDifference(survivor, fresh), "");
}

// Fresh sessions: the file read in small blocks decodes like the bytes processed whole.
void ExpectBlocksReadLikeWhole(const std::string& input) {
    const std::string path = ::testing::TempDir() + "/robustness-input";
    std::ofstream(path, std::ios::binary) << input;
    for (bool kiss : {false, true}) {
        DecoderSession whole;
        DecoderSession blocks;
        ReadResult wholeResult;
        if (kiss) {
            ProcessKissBytes(whole,
                             {reinterpret_cast<const std::uint8_t*>(input.data()), input.size()},
                             wholeResult);
        } else {
            ProcessTextDump(whole, input, wholeResult);
        }
        const ReadResult result =
            kiss ? ReadKissFile(blocks, path, 37) : ReadTextDump(blocks, path, 37);
        EXPECT_EQ(result.framesDropped, wholeResult.framesDropped);
        EXPECT_EQ(testing::RecordsDifference(blocks, whole), "");
    }
}

TEST(ReaderRobustness, SurvivesRandomTruncatedAndMutatedInput) {
    std::mt19937 random(20261212);
    const std::string seeds[] = {ReadData("legacy-gr37-2018.txt"), ReadData("gnuradio310-2026.txt"),
                                 ReadData("grsatellites-2026.kss"),
                                 ReadData("text-timestamps-2018.kss")};
    const std::string alphabet = "0123456789abcdefABCDEF:*&Hx- \r\n\t\xC0\xDB\xDC\xDD\t=pdu_length";
    DecoderSession session;
    for (int round = 0; round < 300; ++round) {
        std::string input = seeds[round % 4];
        switch (round % 3) {
            case 0:  // truncated
                input.resize(random() % (input.size() + 1));
                break;
            case 1:  // mutated
                for (int i = 0; i < 40; ++i) {
                    input[random() % input.size()] = alphabet[random() % alphabet.size()];
                }
                break;
            default: {  // random, with long lines and long frames
                input.assign(random() % 4000, '\0');
                for (char& c : input) {
                    c = (random() % 4 == 0) ? static_cast<char>(random())
                                            : alphabet[random() % alphabet.size()];
                }
                input += "00ffffffff: " + std::string(2000, 'f') + " ff ff\n";
                input += std::string(1200, '\x41') + "\xC0";
            }
        }
        FeedBoth(session, input);
        if (round % 10 == 0) {
            ExpectBlocksReadLikeWhole(input);
            ExpectDecodesLikeFresh(session, seeds[0]);
        }
    }
}

}  // namespace
}  // namespace morvane
