// The KISS reader on any bytes held in memory.
#include <cstdint>
#include <span>

#include "fuzz/fuzz_checks.h"
#include "input/kiss_reader.h"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static so that one session serves every run. StartRun clears what a reader can see, and the
    // stale records above the counts stay unread.
    static DecoderSession session;
    fuzz::StartRun(session);
    ReadResult result;
    ProcessKissBytes(session, std::span<const std::uint8_t>(data, size), result);
    fuzz::Check(result.framesDropped >= 0, "dropped frames are counted up from 0");
    fuzz::CheckRecords(session);
    return 0;
}
