/*
 * Loads SatNOGS DB frame exports into a DecoderSession through a LoadSink, which receives the
 * parsed entries. With merging, ReadFile and ReadStream only add frames to held_, and EndOfLoad
 * merges the copies, decodes each transmission once and notes its stations. Without merging, each
 * frame is decoded as soon as it is read, and EndOfLoad returns an empty LoadEnd. Unreadable
 * entries and dropped frames are counted in the ReadResult or LoadEnd.
 */
#include "input/satnogs_reader.h"

#include <vector>

#include "input/packet_dispatch.h"
#include "input/satnogs_export.h"

namespace morvane {

namespace {

// This is how many transmissions ahead the bytes are asked for; it is only a hint and does not
// change results.
constexpr std::size_t kPrefetchAhead = 8;

void SetReceptionTime(DecoderSession& session, UtcMicroseconds time) {
    char text[19];
    // When formatting fails, the session keeps its previous timestamp.
    if (FormatReceptionTime(time, text))
        session.currentTimestamp.Assign({text, sizeof text});
}

// Takes the entries of one file: holds its frames for the merge, or decodes them at once.
class LoadSink : public NetworkFrameSink {
  public:
    LoadSink(DecoderSession& session, ReadResult& result, HeldFrames* held)
        : session_(session), result_(result), held_(held) {}

    void OnFrame(const NetworkFrame& frame) override {
        // With merging, the frame waits for EndOfLoad and is not decoded now.
        if (held_ != nullptr) {
            held_->Add(frame);
            return;
        }
        // The time is set before decoding, so the record carries this frame's reception time.
        SetReceptionTime(session_, frame.time);
        if (!DispatchPacket(session_, frame.bytes))
            ++result_.framesDropped;
    }
    void OnOversizedFrame(long) override { ++result_.framesDropped; }
    void OnUnreadable(long line, std::string_view reason) override {
        ++result_.entriesUnreadable;
        if (result_.entryProblems.size() < ReadResult::kReportedEntries)
            result_.entryProblems.push_back("line " + std::to_string(line) + ": " +
                                            std::string(reason));
    }

  private:
    DecoderSession& session_;
    ReadResult& result_;
    HeldFrames* held_;
};

}  // namespace

ReadResult SatnogsReader::ReadFile(DecoderSession& session, const std::string& path) {
    ReadResult result;
    LoadSink sink(session, result, settings_.merge ? &held_ : nullptr);
    if (!ReadSatnogsExportFile(path, sink, result.reason))
        result.status = ReadResult::Status::Failed;
    return result;
}

ReadResult SatnogsReader::ReadStream(DecoderSession& session, std::FILE* stream) {
    ReadResult result;
    LoadSink sink(session, result, settings_.merge ? &held_ : nullptr);
    if (!ReadSatnogsExportStream(stream, sink, result.reason))
        result.status = ReadResult::Status::Failed;
    return result;
}

LoadEnd SatnogsReader::EndOfLoad(DecoderSession& session) {
    LoadEnd end;
    if (!settings_.merge)
        return end;
    const MergedFrames merged = MergeCopies(held_, settings_.window);
    // Counts the copies folded into another: 5 held frames forming 3 transmissions give 2.
    end.copiesMerged = static_cast<int>(held_.Size() - merged.transmissions.size());
    std::vector<std::string_view> observers;
    const std::vector<Transmission>& transmissions = merged.transmissions;
    for (std::size_t i = 0; i < transmissions.size(); ++i) {
        const Transmission& transmission = transmissions[i];
        // Transmissions come in order of time, their bytes in the order they were read: ask for
        // the bytes a few transmissions ahead, so that they are at hand when needed.
        if (i + kPrefetchAhead < transmissions.size())
            __builtin_prefetch(transmissions[i + kPrefetchAhead].data);
        SetReceptionTime(session, transmission.time);
        const std::optional<RecordRef> added = DispatchPacket(session, BytesOf(transmission));
        if (!added) {
            ++end.framesDropped;
            continue;
        }
        end.recordsAdded = true;
        observers.clear();
        // The transmission's observer ids are a slice of merged.observerIds starting at
        // firstObserver.
        for (std::uint32_t i = 0; i < transmission.observerCount; ++i)
            observers.push_back(
                held_.ObserverName(merged.observerIds[transmission.firstObserver + i]));
        session.stations.Note(added->kind, added->number, transmission.stations, observers);
    }
    // held_ is emptied so that the next load starts with no held frames.
    held_ = HeldFrames();
    return end;
}

}  // namespace morvane
