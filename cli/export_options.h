#pragma once

#include <optional>
#include <ostream>
#include <string>

#include <QCommandLineParser>
#include <QLocale>
#include <QString>

#include "core/decoder_session.h"
#include "input/batch_load.h"
#include "input/satnogs_reader.h"

namespace morvane {

// --satnogs, --no-merge, --merge-window: reading SatNOGS DB exports.
struct NetworkLoadOptions {
    bool satnogs = false;
    MergeSettings merge;
};

// --csv-format, --csv-uhf, --jsonl: the records' files beside --csv.
struct RecordFileOptions {
    bool plainCsv = false;  // --csv and --csv-uhf as plain CSV
    std::optional<QString> csvUhfPath;
    std::optional<QString> jsonlPath;
};

// Reads the options after parsing; false with the message where a value or a combination
// means nothing.
bool ReadNetworkOptions(const QCommandLineParser& parser, NetworkLoadOptions& load,
                        RecordFileOptions& files, QString& error);

// Writes --csv (in the chosen CSV format), --csv-uhf and --jsonl, "-" to standard output.
// Returns false after telling why, when one could not be written.
bool WriteRecordFiles(const DecoderSession& session, const std::optional<QString>& csvPath,
                      const RecordFileOptions& files, const QLocale& locale, std::ostream& out,
                      std::ostream& err);

// Each unreadable entry of a network load with its file and line (the first ones), and how many
// more there were.
void ReportEntryProblems(const LoadOutcome& outcome, std::ostream& err);

// The summary's end for a network load: ", copies merged: M, unreadable entries: K".
std::string NetworkSummary(const LoadOutcome& outcome);

}  // namespace morvane
