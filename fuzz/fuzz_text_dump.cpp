// The text dump reader on any bytes held in memory, as the program reads a text.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "input/text_dump_reader.h"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DecoderSession session;
    fuzz::StartRun(session);
    ReadResult result;
    ProcessTextDump(session, std::string_view(reinterpret_cast<const char*>(data), size), result);
    fuzz::Check(result.framesDropped >= 0, "dropped frames are counted up from 0");
    fuzz::CheckRecords(session);
    return 0;
}
