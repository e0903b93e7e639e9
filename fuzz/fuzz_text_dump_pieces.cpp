// The text dump reader's way with files and long lines: any bytes fed in blocks as a file gives
// them, with lines past a small limit read in pieces, leave the state that the text held whole
// with every line held whole leaves. Block size and limit vary with the input.
#include <cstdint>
#include <limits>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "input/block_reader.h"
#include "input/text_dump_reader.h"
#include "tests/support/same_records.h"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DecoderSession whole;
    static DecoderSession blocks;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    fuzz::StartRun(whole);
    ReadResult wholeResult;
    ProcessTextDump(whole, text, wholeResult, std::numeric_limits<std::size_t>::max());

    const std::size_t blockSize = 1 + size % 61;
    const std::size_t longLine = size % 23;
    fuzz::StartRun(blocks);
    ReadResult blockResult;
    TextDumpLineReader reader(blocks, blockResult, longLine);
    ConsumeInBlocks(
        text,
        [&](std::string_view piece, bool atEnd) {
            const fuzz::Counts before = fuzz::CountsOf(blocks);
            const std::size_t consumed = reader.Consume(piece, atEnd);
            fuzz::Check(consumed <= piece.size(), "a block is consumed at most whole");
            fuzz::CheckCountsDidNotFall(before, blocks);
            return consumed;
        },
        blockSize);
    fuzz::Check(blockResult.framesDropped == wholeResult.framesDropped &&
                    testing::SessionDifference(whole, blocks).empty(),
                "read in blocks with long lines in pieces, a text gives what it gives whole");
    return 0;
}
