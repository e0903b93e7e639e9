#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "core/decoder_session.h"
#include "core/output_paths.h"
#include "export/save_file.h"

namespace morvane {

// The outputs the window names after the input (see StemAvoiding).
extern const NamedOutput kCsvOutput;       // pass.csv, else pass.eps.csv
extern const NamedOutput kUhfCsvOutput;    // pass.uhf.csv, else pass.uhf2.csv
extern const NamedOutput kTlmOutput;       // pass.tlm, else pass.sheet.tlm
extern const NamedOutput kSnapshotOutput;  // pass.bmp and pass.png, else pass.snapshot.bmp ...

// The files that no output of the window is written onto: those of the current load, or the live
// record file.
std::vector<std::string> KeptFiles(const DecoderSession& session);

// Where an output named after the input goes: its stem (usualStem, or the tagged one where the
// usual name would be a file of the load), its path (the stem with the output's first extension)
// and the status line's note that says why the name is not the usual one (empty where it is).
// Where nothing may be written (no input file, no free name), refusal says why.
struct WindowOutput {
    QString stem;
    QString path;
    QString note;
    QString refusal;
};
WindowOutput OutputNamedAfterInput(const DecoderSession& session, const std::string& usualStem,
                                   const NamedOutput& output);

// The status line's text where a path chosen in a dialog is a file of the current load; none
// where the output may be written there.
std::optional<QString> RefusalForChosenPath(const DecoderSession& session, const QString& path);

// The status line after an output: "<path> has been written" or "Could not write <path>: <why>".
QString WrittenText(const QString& path, const WriteResult& result);

}  // namespace morvane
