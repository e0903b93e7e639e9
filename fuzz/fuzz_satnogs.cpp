// The SatNOGS DB export readers on any bytes: fed in pieces they report what they report for the
// bytes whole, and the frames they give merge and decode into sound records.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "input/copy_merge.h"
#include "input/packet_dispatch.h"
#include "input/satnogs_export.h"

using namespace morvane;

namespace {

// Every report as a text, and the frames held for the merge.
class Notes : public NetworkFrameSink {
  public:
    // Checks each frame's size and observer bound, then logs the frame's line, time, observer and
    // bytes into text. The whole parse and the piecewise parse can then be compared byte for byte,
    // and the frame is kept for the merge.
    void OnFrame(const NetworkFrame& frame) override {
        fuzz::Check(!frame.bytes.empty() && frame.bytes.size() <= kFrameBufferSize,
                    "a frame has 1 to 513 bytes");
        fuzz::Check(frame.observer.size() <= 256, "an observer's name is bounded");
        text += "F" + std::to_string(frame.line) + "@" + std::to_string(frame.time) + ":" +
                std::string(frame.observer) + ":" +
                std::string(reinterpret_cast<const char*>(frame.bytes.data()), frame.bytes.size());
        held.Add(frame);
    }
    // Oversized frames and unreadable lines also leave a tag and a line number in the text, so
    // they take part in the comparison.
    void OnOversizedFrame(long line) override { text += "O" + std::to_string(line); }
    void OnUnreadable(long line, std::string_view reason) override {
        fuzz::Check(line >= 1, "lines count from 1");
        text += "U" + std::to_string(line) + std::string(reason);
    }
    std::string text;
    HeldFrames held;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Notes whole;
    std::string refusal;
    const bool read = ParseSatnogsExport(bytes, whole, refusal);
    // A refused export may not have reported anything at all, not even an unreadable line.
    fuzz::Check(read || whole.text.empty(), "a refused export gives nothing");

    Notes pieces;
    SatnogsExportParser parser(pieces);
    // The piece size is 1 to 61 and follows the input size: 100 bytes give pieces of 40, so the
    // parser sees 40, 40 and 20 bytes.
    const std::size_t piece = 1 + size % 61;
    for (std::size_t at = 0; at < size; at += piece)
        parser.Feed(bytes.substr(at, piece));
    // Called once after the last piece, before the refusal and the text are compared with the
    // whole parse.
    parser.Finish();
    fuzz::Check(parser.Refusal() == refusal, "fed in pieces, an export is refused alike");
    fuzz::Check(pieces.text == whole.text, "fed in pieces, an export gives what it gives whole");

    // The merge window is 0 to 39 seconds, chosen by the input size: 100 bytes give 20 seconds.
    const UtcMicroseconds window = static_cast<UtcMicroseconds>(size % 40) * kMicrosecondsPerSecond;
    const MergedFrames merged = MergeCopies(whole.held, window);
    std::size_t copies = 0;
    for (std::size_t i = 0; i < merged.transmissions.size(); ++i) {
        const Transmission& t = merged.transmissions[i];
        copies += t.copies;
        fuzz::Check(t.stations >= 1 && t.observerCount <= static_cast<std::uint32_t>(t.stations) &&
                        static_cast<std::uint32_t>(t.stations) <= t.copies,
                    "a transmission has 1 to its copies' stations, the named ones among them");
        fuzz::Check(i == 0 || merged.transmissions[i - 1].time <= t.time,
                    "transmissions come in order of time");
    }
    // The copies summed over all transmissions must equal the held count, so no frame is lost or
    // counted twice.
    fuzz::Check(copies == whole.held.Size(), "every copy is in one transmission");

    static DecoderSession session;
    fuzz::StartRun(session);
    for (const Transmission& t : merged.transmissions)
        DispatchPacket(session, whole.held.Bytes(t.first));
    fuzz::CheckRecords(session);
    return 0;
}
