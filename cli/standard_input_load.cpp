#include "cli/standard_input_load.h"

#include "input/stream_reader.h"

namespace morvane {

namespace {

// Adds a later part of the load to what came before.
void Add(LoadOutcome& total, const LoadOutcome& part) {
    total.filesRead += part.filesRead;
    total.framesDropped += part.framesDropped;
    total.unreadable.insert(total.unreadable.end(), part.unreadable.begin(), part.unreadable.end());
    total.failure = part.failure;
}

}  // namespace

LoadOutcome LoadRecordingsAndStandardInput(DecoderSession& session,
                                           const std::vector<std::string>& paths,
                                           RecordingFormat format, LoadObserver& observer,
                                           std::FILE* standardInput) {
    LoadOutcome outcome;
    std::vector<std::string> files;
    for (std::size_t i = 0; i <= paths.size() && !outcome.failure; ++i) {
        if (i < paths.size() && paths[i] != kStandardInputPath) {
            files.push_back(paths[i]);
            continue;
        }
        // The files before this "-" (or the end) are one load.
        if (!files.empty())
            Add(outcome, LoadRecordings(session, files, format, observer));
        files.clear();
        if (i == paths.size() || outcome.failure || !observer.Continue())
            break;
        session.inputPath = std::string(kStandardInputPath);
        observer.BeforeFile(kStandardInputPath);
        const ReadResult result = format == RecordingFormat::Kiss
                                      ? ReadKissStream(session, standardInput)
                                      : ReadTextDumpStream(session, standardInput);
        outcome.framesDropped += result.framesDropped;
        if (result.status == ReadResult::Status::Failed) {
            outcome.failure = FileProblem{"standard input", result.reason};
            break;
        }
        ++outcome.filesRead;
        observer.AfterFile(kStandardInputPath);
    }
    return outcome;
}

}  // namespace morvane
