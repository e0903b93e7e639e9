// Recordings read from an open stream (as standard input is) decode as the same files do.
#include "input/stream_reader.h"

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "input/kiss_reader.h"
#include "input/text_dump_reader.h"
#include "support/same_records.h"

namespace morvane {
namespace {

// Lets unique_ptr close a stream that fopen opened.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

TEST(StreamReader, StreamsDecodeAsTheirFiles) {
    for (const char* name : {"legacy-gr37-2018.txt", "gnuradio310-2026.txt",
                             "text-timestamps-2018.kss", "grsatellites-2026.kss"}) {
        const std::string path = std::string(MORVANE_TEST_DATA) + "/" + name;
        // The extension alone chooses between the KISS reader and the text dump reader.
        const bool kiss = std::string(name).ends_with(".kss");
        DecoderSession file;
        const ReadResult fileResult = kiss ? ReadKissFile(file, path) : ReadTextDump(file, path);
        // One-byte and 97-byte chunks split frames and lines at many points, and the reader's own
        // chunk size is checked as well.
        for (std::size_t chunk : {std::size_t{1}, std::size_t{97}, kStreamChunkSize}) {
            std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(path.c_str(), "rb"));
            ASSERT_TRUE(stream);
            DecoderSession session;
            const ReadResult result = kiss ? ReadKissStream(session, stream.get(), chunk)
                                           : ReadTextDumpStream(session, stream.get(), chunk);
            EXPECT_EQ(result.status, ReadResult::Status::Read);
            EXPECT_EQ(result.framesDropped, fileResult.framesDropped) << name;
            // An empty difference means the same records as reading the file.
            EXPECT_EQ(testing::RecordsDifference(session, file), "") << name;
        }
    }
}

TEST(StreamReader, AReadErrorFails) {
    // A stream open for writing only cannot be read.
    std::unique_ptr<std::FILE, FileCloser> writeOnly(
        std::fopen((::testing::TempDir() + "/write-only").c_str(), "wb"));
    ASSERT_TRUE(writeOnly);
    for (bool kiss : {false, true}) {
        DecoderSession session;
        const ReadResult result = kiss ? ReadKissStream(session, writeOnly.get())
                                       : ReadTextDumpStream(session, writeOnly.get());
        EXPECT_EQ(result.status, ReadResult::Status::Failed);
        EXPECT_FALSE(result.reason.empty());
    }
}

}  // namespace
}  // namespace morvane
