#include "input/batch_load.h"

#include "core/file_names.h"
#include "input/kiss_reader.h"
#include "input/text_dump_reader.h"

namespace morvane {

RecordingFormat FormatForPath(const std::string& path) {
    return HasExtension(path, ".kss") ? RecordingFormat::Kiss : RecordingFormat::TextDump;
}

LoadOutcome LoadRecordings(DecoderSession& session, const std::vector<std::string>& paths,
                           RecordingFormat format, LoadObserver& observer) {
    LoadOutcome outcome;
    for (const std::string& path : paths) {
        if (!observer.Continue())
            break;
        session.inputPath = path;
        observer.BeforeFile(path);
        if (!observer.Continue())
            break;
        const RecordingFormat fileFormat =
            format == RecordingFormat::ByFileName ? FormatForPath(path) : format;
        const ReadResult result = fileFormat == RecordingFormat::Kiss ? ReadKissFile(session, path)
                                                                      : ReadTextDump(session, path);
        outcome.framesDropped += result.framesDropped;
        if (result.status == ReadResult::Status::Failed) {
            outcome.failure = FileProblem{path, result.reason};
            return outcome;
        }
        if (result.status == ReadResult::Status::Unreadable) {
            outcome.unreadable.push_back({path, result.reason});
        } else {
            ++outcome.filesRead;
        }
        observer.AfterFile(path);
    }
    return outcome;
}

std::string DescribeProblem(const FileProblem& problem) {
    return problem.path + ": " + problem.reason;
}

}  // namespace morvane
