#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/decoder_session.h"
#include "input/read_result.h"

namespace morvane {

// ByFileName reads each file as FormatForPath says.
enum class RecordingFormat { TextDump, Kiss, ByFileName };

// The format a file's name suggests: the extension ".kss" (any case) is KISS, everything else a
// text dump.
RecordingFormat FormatForPath(const std::string& path);

// How the caller follows a load: told before each file (a window shows the path and yields) and
// after each file that was read (a window refreshes its sheet and yields).
class LoadObserver {
  public:
    virtual ~LoadObserver() = default;
    virtual void BeforeFile(const std::string& path) = 0;
    virtual void AfterFile(const std::string& path) = 0;
    // Asked before each file is read: false ends the load there (the program is closing).
    virtual bool Continue() const { return true; }
    // After the load, where its reader added records only once all of its files were read
    // (merged network exports): a window refreshes its sheet.
    virtual void AfterLoadEnd() {}
};

class SilentLoadObserver : public LoadObserver {
  public:
    void BeforeFile(const std::string&) override {}
    void AfterFile(const std::string&) override {}
};

// What a reader does once the last file of a load has been read (or the load ended).
struct LoadEnd {
    bool recordsAdded = false;
    int framesDropped = 0;
    int copiesMerged = 0;
};

// Reads the recordings of one load, file by file, into the session's stores.
class RecordingReader {
  public:
    virtual ~RecordingReader() = default;
    virtual ReadResult ReadFile(DecoderSession& session, const std::string& path) = 0;
    // An open stream (standard input) read to its end, as a file of the reader's format.
    virtual ReadResult ReadStream(DecoderSession& session, std::FILE* stream) = 0;
    virtual LoadEnd EndOfLoad(DecoderSession&) { return {}; }
};

// The readers of the recordings of one station: text dumps and KISS files.
class StationRecordingReader : public RecordingReader {
  public:
    explicit StationRecordingReader(RecordingFormat format) : format_(format) {}
    ReadResult ReadFile(DecoderSession& session, const std::string& path) override;
    // ByFileName reads a stream as a text dump.
    ReadResult ReadStream(DecoderSession& session, std::FILE* stream) override;

  private:
    RecordingFormat format_;
};

struct FileProblem {
    std::string path;
    std::string reason;
};

struct LoadOutcome {
    int filesRead = 0;
    int framesDropped = 0;
    std::vector<FileProblem> unreadable;  // text dumps that could not be read; the load went on
    std::optional<FileProblem> failure;   // the file at which the load ended
    // Network exports: copies of a frame merged into one record, and the lines or objects that
    // could not be read (the first ReadResult::kReportedEntries of them with their file).
    int copiesMerged = 0;
    int entriesUnreadable = 0;
    std::vector<FileProblem> entryProblems;
    bool Complete() const { return !failure && unreadable.empty(); }
};

// Reads the files in the given order into the session's stores with the reader, then lets the
// reader end the load. The counts are not reset here: an open command resets them before it asks
// for files. A failing file ends the load; everything decoded before it stays.
LoadOutcome LoadRecordings(DecoderSession& session, const std::vector<std::string>& paths,
                           RecordingReader& reader, LoadObserver& observer);

// The same with the reader of a station's recordings in that format.
LoadOutcome LoadRecordings(DecoderSession& session, const std::vector<std::string>& paths,
                           RecordingFormat format, LoadObserver& observer);

// One problem as a line for the user: "<path>: <reason>".
std::string DescribeProblem(const FileProblem& problem);

}  // namespace morvane
