#include "input/batch_load.h"

#include <algorithm>
#include <cctype>

#include "input/kiss_reader.h"
#include "input/text_dump_reader.h"

namespace morvane {

namespace {

char Fold(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Fold(x) < Fold(y); });
}

}  // namespace

RecordingFormat FormatForPath(const std::string& path) {
    if (path.size() >= 4) {
        std::string ending = path.substr(path.size() - 4);
        std::transform(ending.begin(), ending.end(), ending.begin(), Fold);
        if (ending == ".kss")
            return RecordingFormat::Kiss;
    }
    return RecordingFormat::TextDump;
}

std::vector<std::string> SortPathsIgnoringCase(std::vector<std::string> paths) {
    std::stable_sort(paths.begin(), paths.end(), LessIgnoringCase);
    return paths;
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
