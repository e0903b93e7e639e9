#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/decoder_session.h"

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
};

class SilentLoadObserver : public LoadObserver {
  public:
    void BeforeFile(const std::string&) override {}
    void AfterFile(const std::string&) override {}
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
    bool Complete() const { return !failure && unreadable.empty(); }
};

// Reads the files in the given order into the session's stores, each with the reader of the
// format. The counts are not reset here: an open command resets them before it asks for files.
// A failing file ends the load; everything decoded before it stays.
LoadOutcome LoadRecordings(DecoderSession& session, const std::vector<std::string>& paths,
                           RecordingFormat format, LoadObserver& observer);

// One problem as a line for the user: "<path>: <reason>".
std::string DescribeProblem(const FileProblem& problem);

}  // namespace morvane
