/*
 * Turns the network-load and record-file options into settings, refusing combinations that mean
 * nothing. After a load, it writes the chosen record files and reports unreadable entries.
 * ReadNetworkOptions runs after parsing and fills the two structs that WriteRecordFiles later
 * reads. Each file goes through WriteOne, which hands ProduceExport's pieces to WriteOutput, so
 * "-" means standard output. ReportEntryProblems and NetworkSummary only read a LoadOutcome.
 */
#include "cli/export_options.h"

#include <cmath>

#include "cli/cli_options.h"
#include "cli/output_writing.h"
#include "export/record_export.h"

namespace morvane {

namespace {

using cli_options::kCsvFormat;
using cli_options::kCsvUhf;
using cli_options::kJsonl;
using cli_options::kMergeWindow;
using cli_options::kNoMerge;
using cli_options::kSatnogs;

// Upper bound for --merge-window in seconds, checked before the value is scaled to microseconds
// and rounded.
constexpr double kLongestMergeWindow = 1e9;  // seconds

// ProduceExport runs inside WriteOutput and passes each piece to its sink. The result is false
// when either producing or writing failed, and the reason is already on err by then.
bool WriteOne(const QString& path, const DecoderSession& session, const ExportChoice& choice,
              const QLocale& locale, std::ostream& out, std::ostream& err) {
    return WriteOutput(
        path, [&](const PieceSink& sink) { return ProduceExport(session, choice, locale, sink); },
        out, err);
}

}  // namespace

bool ReadNetworkOptions(const QCommandLineParser& parser, NetworkLoadOptions& load,
                        RecordFileOptions& files, QString& error) {
    // The order of the checks decides which message appears when several things are wrong: the
    // source conflict first, then merge options without --satnogs, then both merge options
    // together.
    load.satnogs = parser.isSet(kSatnogs);
    if (load.satnogs && parser.isSet(cli_options::kKiss)) {
        error = QStringLiteral("--kiss and --satnogs exclude each other");
        return false;
    }
    if (!load.satnogs && (parser.isSet(kNoMerge) || parser.isSet(kMergeWindow))) {
        error = QStringLiteral("--no-merge and --merge-window need --satnogs");
        return false;
    }
    if (parser.isSet(kNoMerge) && parser.isSet(kMergeWindow)) {
        error = QStringLiteral("--merge-window means nothing with --no-merge");
        return false;
    }
    // Merging is on unless --no-merge is given. Without --merge-window, load.merge.window keeps
    // whatever MergeSettings starts with.
    load.merge.merge = !parser.isSet(kNoMerge);
    if (parser.isSet(kMergeWindow)) {
        bool ok = false;
        const double seconds = parser.value(kMergeWindow).toDouble(&ok);
        // !(seconds >= 0) refuses NaN as well as negatives, because any comparison with NaN is
        // false. Zero is allowed, and an infinite value exceeds the bound. Example: "2.5" passes
        // and becomes llround(2.5 × 1 000 000) = 2 500 000 microseconds.
        if (!ok || !(seconds >= 0) || seconds > kLongestMergeWindow) {
            error = QStringLiteral("--merge-window takes a number of seconds from 0 on, not '%1'")
                        .arg(parser.value(kMergeWindow));
            return false;
        }
        load.merge.window = std::llround(seconds * static_cast<double>(kMicrosecondsPerSecond));
    }
    if (parser.isSet(kCsvFormat)) {
        const QString format = parser.value(kCsvFormat);
        // Only the exact, case-sensitive words plain and sheet are accepted. Without --csv-format,
        // plainCsv keeps its default false, so sheet CSV is written.
        if (format != QLatin1String("plain") && format != QLatin1String("sheet")) {
            error = QStringLiteral("--csv-format takes sheet or plain, not '%1'").arg(format);
            return false;
        }
        files.plainCsv = format == QLatin1String("plain");
    }
    // Paths are kept as given, including "-", which WriteOutput later treats as standard output.
    if (parser.isSet(kCsvUhf))
        files.csvUhfPath = parser.value(kCsvUhf);
    if (parser.isSet(kJsonl))
        files.jsonlPath = parser.value(kJsonl);
    return true;
}

bool WriteRecordFiles(const DecoderSession& session, const std::optional<QString>& csvPath,
                      const RecordFileOptions& files, const QLocale& locale, std::ostream& out,
                      std::ostream& err) {
    const ExportFormat csvFormat = files.plainCsv ? ExportFormat::PlainCsv : ExportFormat::SheetCsv;
    // Using &= keeps going after a failure, so every requested file is tried and each failure is
    // reported. The result stays false once any write has failed.
    bool ok = true;
    if (csvPath)
        ok &= WriteOne(*csvPath, session, {csvFormat, BeaconKind::Eps}, locale, out, err);
    if (files.csvUhfPath)
        ok &= WriteOne(*files.csvUhfPath, session, {csvFormat, BeaconKind::Uhf}, locale, out, err);
    if (files.jsonlPath)
        ok &= WriteOne(*files.jsonlPath, session, {ExportFormat::JsonLines}, locale, out, err);
    return ok;
}

void ReportEntryProblems(const LoadOutcome& outcome, std::ostream& err) {
    for (const FileProblem& problem : outcome.entryProblems)
        err << "morvane-cli: " << DescribeProblem(problem) << "\n";
    // entryProblems holds only the first problems, while entriesUnreadable counts all of them.
    // Example: 25 unreadable with 10 listed prints "and 15 more". When every problem is listed,
    // more is 0 and nothing extra is printed.
    const int more = outcome.entriesUnreadable - static_cast<int>(outcome.entryProblems.size());
    if (more > 0)
        err << "morvane-cli: and " << more << " more unreadable entries\n";
}

std::string NetworkSummary(const LoadOutcome& outcome) {
    return ", copies merged: " + std::to_string(outcome.copiesMerged) +
           ", unreadable entries: " + std::to_string(outcome.entriesUnreadable);
}

}  // namespace morvane
