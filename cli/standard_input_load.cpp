/*
 * Loads a list of recordings where the path "-" means standard input, by wrapping the caller's
 * reader in one that sends that single path to stream reading and passes everything else through
 * unchanged. LoadRecordings drives the wrapped reader. Afterwards, the outcome's failure and entry
 * problems that name "-" are renamed "standard input" so that messages read naturally. The second
 * overload builds a station reader for a format and goes through the first.
 */
#include "cli/standard_input_load.h"

namespace morvane {

namespace {

// The reader, with "-" standing for the stream.
class StandardInputReader : public RecordingReader {
  public:
    StandardInputReader(RecordingReader& reader, std::FILE* stream)
        : reader_(reader), stream_(stream) {}
    ReadResult ReadFile(DecoderSession& session, const std::string& path) override {
        // Only the exact text "-" is diverted to the stream; any other spelling of a path, such as
        // "./-", still reaches the wrapped reader as a file.
        return path == kStandardInputPath ? reader_.ReadStream(session, stream_)
                                          : reader_.ReadFile(session, path);
    }
    ReadResult ReadStream(DecoderSession& session, std::FILE* stream) override {
        return reader_.ReadStream(session, stream);
    }
    LoadEnd EndOfLoad(DecoderSession& session) override { return reader_.EndOfLoad(session); }

  private:
    RecordingReader& reader_;
    std::FILE* stream_;
};

}  // namespace

LoadOutcome LoadRecordingsAndStandardInput(DecoderSession& session,
                                           const std::vector<std::string>& paths,
                                           RecordingReader& reader, LoadObserver& observer,
                                           std::FILE* standardInput) {
    StandardInputReader withInput(reader, standardInput);
    LoadOutcome outcome = LoadRecordings(session, paths, withInput, observer);
    // The renaming touches only the returned outcome, so during the load itself every report still
    // carries "-" as the path.
    if (outcome.failure && outcome.failure->path == kStandardInputPath)
        outcome.failure->path = "standard input";
    for (FileProblem& problem : outcome.entryProblems) {
        if (problem.path == kStandardInputPath)
            problem.path = "standard input";
    }
    return outcome;
}

LoadOutcome LoadRecordingsAndStandardInput(DecoderSession& session,
                                           const std::vector<std::string>& paths,
                                           RecordingFormat format, LoadObserver& observer,
                                           std::FILE* standardInput) {
    StationRecordingReader reader(format);
    return LoadRecordingsAndStandardInput(session, paths, reader, observer, standardInput);
}

}  // namespace morvane
