/*
 * Chooses a reader for each recording file and drives a load of many files through one session,
 * adding each file's result into a LoadOutcome. LoadRecordings asks the observer whether to go on,
 * records the path in the session, announces it, asks again, then reads it. Unreadable files are
 * listed and the load goes on; the first failed file ends the loop. The reader's EndOfLoad then
 * adds its own counts, but it is skipped when Continue stops the load.
 */
#include "input/batch_load.h"

#include "core/file_names.h"
#include "input/kiss_reader.h"
#include "input/stream_reader.h"
#include "input/text_dump_reader.h"

namespace morvane {

RecordingFormat FormatForPath(const std::string& path) {
    return HasExtension(path, ".kss") ? RecordingFormat::Kiss : RecordingFormat::TextDump;
}

ReadResult StationRecordingReader::ReadFile(DecoderSession& session, const std::string& path) {
    // ByFileName is resolved per file, so one load may mix KISS files and text dumps.
    const RecordingFormat format =
        format_ == RecordingFormat::ByFileName ? FormatForPath(path) : format_;
    return format == RecordingFormat::Kiss ? ReadKissFile(session, path)
                                           : ReadTextDump(session, path);
}

ReadResult StationRecordingReader::ReadStream(DecoderSession& session, std::FILE* stream) {
    // No name is available for a stream, so every format but Kiss, ByFileName included, reads as a
    // text dump.
    return format_ == RecordingFormat::Kiss ? ReadKissStream(session, stream)
                                            : ReadTextDumpStream(session, stream);
}

LoadOutcome LoadRecordings(DecoderSession& session, const std::vector<std::string>& paths,
                           RecordingReader& reader, LoadObserver& observer) {
    LoadOutcome outcome;
    // The path is pushed before reading, so a file that fails still appears in loadFiles.
    session.loadFiles.clear();
    for (const std::string& path : paths) {
        if (!observer.Continue())
            return outcome;  // closing: nothing more is decoded
        session.inputPath = path;
        session.loadFiles.push_back(path);
        observer.BeforeFile(path);
        // Continue is asked again because BeforeFile may yield to a window, during which closing
        // can begin.
        if (!observer.Continue())
            return outcome;
        const ReadResult result = reader.ReadFile(session, path);
        outcome.framesDropped += result.framesDropped;
        outcome.entriesUnreadable += result.entriesUnreadable;
        for (const std::string& problem : result.entryProblems) {
            // Problems beyond kReportedEntries are still counted in entriesUnreadable but are not
            // listed.
            if (outcome.entryProblems.size() < ReadResult::kReportedEntries)
                outcome.entryProblems.push_back({path, problem});
        }
        if (result.status == ReadResult::Status::Failed) {
            // Break rather than return, so EndOfLoad still runs for the files read before this
            // one; AfterFile is not called for it.
            outcome.failure = FileProblem{path, result.reason};
            break;
        }
        if (result.status == ReadResult::Status::Unreadable) {
            outcome.unreadable.push_back({path, result.reason});
        } else {
            ++outcome.filesRead;
        }
        observer.AfterFile(path);
    }
    // Reached after the last path or a failure, never after Continue returned false.
    const LoadEnd end = reader.EndOfLoad(session);
    outcome.framesDropped += end.framesDropped;
    outcome.copiesMerged += end.copiesMerged;
    if (end.recordsAdded)
        observer.AfterLoadEnd();
    return outcome;
}

LoadOutcome LoadRecordings(DecoderSession& session, const std::vector<std::string>& paths,
                           RecordingFormat format, LoadObserver& observer) {
    StationRecordingReader reader(format);
    return LoadRecordings(session, paths, reader, observer);
}

std::string DescribeProblem(const FileProblem& problem) {
    return problem.path + ": " + problem.reason;
}

}  // namespace morvane
