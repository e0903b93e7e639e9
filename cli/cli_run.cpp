/*
 * Runs morvane-cli from its argument list to an exit status. ParseOptions turns the arguments into
 * an Options value or an error message. OutputOntoKeptFile then refuses any output that would
 * overwrite an input, the limits file or the --save-stream file. Only after that does RunCli
 * decode, either a KISS server's stream through RunLive or the files through a station or SatNOGS
 * reader. Both paths write the record files, TLM sheet and plot from the filled DecoderSession,
 * and the finish lambda lets a limits check decide the status unless a file or the connection
 * failed.
 */
#include "cli/cli_run.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <QCommandLineParser>
#include <QLocale>

#include "cli/cli_options.h"
#include "cli/export_options.h"
#include "cli/limits_run.h"
#include "cli/live_run.h"
#include "cli/output_writing.h"
#include "cli/plot_command.h"
#include "cli/standard_input_load.h"
#include "core/decoder_session.h"
#include "core/output_paths.h"
#include "core/version.h"
#include "export/tlm_writer.h"
#include "input/batch_load.h"
#include "texts/load_order.h"
#include "texts/record_texts.h"

namespace morvane {

namespace {

// Filled by ParseOptions: in live mode kissTcp is set and files is empty, otherwise files is set
// and kissTcp is empty.
struct Options {
    RecordingFormat format = RecordingFormat::TextDump;
    // "-" means standard output; in live mode it makes each EPS line stream out as it arrives.
    std::optional<QString> csvPath;
    std::optional<QString> tlmPath;
    // 1-based; ParseOptions rejects values below 1.
    int record = 1;
    // Default-constructed, so it is the default locale until --locale replaces it.
    QLocale locale;
    std::vector<std::string> files;
    // A live connection instead of files.
    std::optional<LiveEndpoint> kissTcp;
    std::optional<std::chrono::milliseconds> duration;
    std::optional<QString> saveStream;
    NetworkLoadOptions network;
    RecordFileOptions recordFiles;
    std::optional<LimitsRequest> limits;
    std::optional<PlotRequest> plot;
};

// Parses the arguments; on an error returns no value and sets the message.
std::optional<Options> ParseOptions(const QStringList& arguments, QString& error, bool& help,
                                    bool& version) {
    QCommandLineParser parser;
    SetUpCliParser(parser);
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    help = parser.isSet(cli_options::kHelp);
    version = parser.isSet(cli_options::kVersion);
    // Returns no options and leaves error empty; RunCli checks help and version before treating
    // the missing options as a failure.
    if (help || version)
        return std::nullopt;

    Options options;
    // Reports failure through its return value, with the message in error.
    if (!ReadNetworkOptions(parser, options.network, options.recordFiles, error))
        return std::nullopt;
    if (parser.isSet(cli_options::kKiss))
        options.format = RecordingFormat::Kiss;
    if (parser.isSet(cli_options::kCsv))
        options.csvPath = parser.value(cli_options::kCsv);
    if (parser.isSet(cli_options::kTlm))
        options.tlmPath = parser.value(cli_options::kTlm);
    if (parser.isSet(cli_options::kRecord)) {
        bool ok = false;
        options.record = parser.value(cli_options::kRecord).toInt(&ok);
        if (!ok || options.record < 1) {
            // "0", "-2" and "two" all end here; toInt fails on the last one.
            error = QStringLiteral("--record takes a record number from 1 on, not '%1'")
                        .arg(parser.value(cli_options::kRecord));
            return std::nullopt;
        }
    }
    if (parser.isSet(cli_options::kLocale)) {
        const QString name = parser.value(cli_options::kLocale);
        options.locale = QLocale(name);
        // Unknown names fall back to C; "C.UTF-8" and "POSIX" mean it.
        const QString base = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
        if (options.locale.language() == QLocale::C && base != QLatin1String("C") &&
            base != QLatin1String("POSIX")) {
            error = QStringLiteral("unknown locale '%1'").arg(name);
            return std::nullopt;
        }
    }
    // PlotOptions().Read and LimitsRequestFrom report failure only through error, so error must be
    // empty on entry. That holds because every earlier failure has already returned.
    options.plot = PlotOptions().Read(parser, error);
    if (!error.isEmpty())
        return std::nullopt;
    options.limits = LimitsRequestFrom(parser, error);
    if (!error.isEmpty())
        return std::nullopt;
    if (parser.isSet(cli_options::kKissTcp)) {
        options.kissTcp = ParseEndpoint(parser.value(cli_options::kKissTcp), error);
        if (!options.kissTcp)
            return std::nullopt;
        // A live run takes neither positional files nor --satnogs. --kiss is accepted here, but
        // format is used only when files are read.
        if (!parser.positionalArguments().isEmpty() || options.network.satnogs) {
            error = QStringLiteral("--kiss-tcp reads no files");
            return std::nullopt;
        }
        if (parser.isSet(cli_options::kDuration)) {
            options.duration = ParseDuration(parser.value(cli_options::kDuration), error);
            if (!options.duration)
                return std::nullopt;
        }
        if (parser.isSet(cli_options::kSaveStream))
            options.saveStream = parser.value(cli_options::kSaveStream);
        return options;
    }
    // These two options act only on a connection, so without --kiss-tcp they are refused rather
    // than ignored.
    if (parser.isSet(cli_options::kDuration) || parser.isSet(cli_options::kSaveStream)) {
        error = QStringLiteral("--duration and --save-stream need --kiss-tcp");
        return std::nullopt;
    }
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        error = QStringLiteral("no recording given");
        return std::nullopt;
    }
    // The window reads a selection in the same order, by the same rule.
    for (const QString& file : LoadOrder(files, options.locale))
        options.files.push_back(file.toStdString());
    return options;
}

// --tlm: the TLM sheet of --record N, which must be a record of the load: beyond both counts
// the sheet would hold nothing but zeros. False after telling why.
bool WriteSheet(const DecoderSession& session, const Options& options, std::ostream& out,
                std::ostream& err) {
    // The larger of the two counts bounds N: with 5 EPS and 3 UHF records, --record 5 is written
    // and --record 6 is refused.
    const int count = std::max(session.epsStore.Count(), session.uhfStore.Count());
    if (options.record > count) {
        err << "morvane-cli: --tlm not written: there is no record " << options.record
            << " (EPS records: " << session.epsStore.Count()
            << ", UHF records: " << session.uhfStore.Count() << ")\n";
        return false;
    }
    return WriteOutput(*options.tlmPath,
                       TlmContent(RecordSheetTexts(session, options.record, options.locale)), out,
                       err);
}

// Where an output would write onto an input, the limits file or the record file of --save-stream,
// the message that refuses the run; none where no output does. "-" stands for the standard
// streams: a redirection onto an input counts too.
std::optional<std::string> OutputOntoKeptFile(const Options& options) {
    struct File {
        // Holds an output's flag or a kept file's role; either one is used in the refusal message.
        std::string option;  // of an output, or what a kept file is
        std::string path;
        // Turns "-" into the stream it stands for, /dev/stdout for outputs and /dev/stdin for kept
        // files, so that WritesOnto compares those paths rather than two equal dashes.
        std::string Identity(const char* standardStream) const {
            return path == "-" ? standardStream : path;
        }
    };
    std::vector<File> outputs;
    const auto add = [&outputs](const char* option, const std::optional<QString>& path) {
        if (path)
            outputs.push_back({option, path->toStdString()});
    };
    add("--csv", options.csvPath);
    add("--csv-uhf", options.recordFiles.csvUhfPath);
    add("--jsonl", options.recordFiles.jsonlPath);
    add("--tlm", options.tlmPath);
    add("--save-stream", options.saveStream);
    if (options.limits)
        add("--violations", options.limits->violationsPath);
    if (options.plot)
        add(options.plot->format == PictureFormat::Png ? "--png" : "--svg", options.plot->path);

    // The same label is used below to recognise the record file's own entry.
    const std::string recordFile = "the --save-stream file";
    std::vector<File> kept;
    for (const std::string& file : options.files)
        kept.push_back({"the input", file});
    if (options.limits)
        kept.push_back({"the --limits file", options.limits->limitsPath.toStdString()});
    if (options.saveStream)
        kept.push_back({recordFile, options.saveStream->toStdString()});

    for (const File& output : outputs) {
        for (const File& file : kept) {
            // --save-stream appends to its own file, which is also kept, so only that pair is
            // allowed; it still clashes with an input or the limits file.
            if (output.option == "--save-stream" && file.option == recordFile)
                continue;  // the record file itself
            // The first clash in output order wins. For example, --csv out.txt with the input
            // out.txt gives "--csv out.txt would write onto the input out.txt".
            if (WritesOnto(output.Identity("/dev/stdout"), file.Identity("/dev/stdin")))
                return output.option + " " + output.path + " would write onto " +
                       (file.path == "-" ? "the file on standard input"
                                         : file.option + " " + file.path);
        }
    }
    return std::nullopt;
}

// Decodes a KISS server's stream, then writes the outputs as for files.
int RunLive(DecoderSession& session, const Options& options, std::ostream& out, std::ostream& err) {
    LiveRunOptions live;
    live.endpoint = *options.kissTcp;
    live.duration = options.duration;
    live.saveStream = options.saveStream;
    // With --csv - the live run streams the CSV itself, so the record-file call below gets no CSV
    // path and the CSV is not written twice.
    live.streamCsv = options.csvPath == QLatin1String("-");
    live.plainCsv = options.recordFiles.plainCsv;
    live.locale = options.locale;
    const LiveRunOutcome outcome = RunLiveDecoding(session, live, out, err);
    if (!outcome.connected) {
        err << "morvane-cli: cannot connect to " << EndpointText(live.endpoint).toStdString()
            << ": " << outcome.failure.toStdString() << "\n";
        return 1;
    }
    // ok starts from outcome.recorded and is cleared by a failed CSV stream, yet every remaining
    // output is still attempted.
    bool ok = outcome.recorded;
    if (!outcome.csvStream.ok) {
        TellNotWritten(QStringLiteral("-"), outcome.csvStream.reason, err);
        ok = false;
    }
    ok &= WriteRecordFiles(session, live.streamCsv ? std::nullopt : options.csvPath,
                           options.recordFiles, options.locale, out, err);
    if (options.tlmPath)
        ok &= WriteSheet(session, options, out, err);
    if (options.plot)
        ok &= WritePlot(session, *options.plot, err);
    err << LiveSummary(outcome.counts).toStdString() << "\n";
    return ok ? 0 : 1;
}

}  // namespace

// The exit status is 0 for help, version or success, and 2 for argument errors and output clashes.
// It is 1 for a failed file, write or connection, and otherwise the value LimitsExitStatus gives.
int RunCli(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    QString error;
    bool help = false;
    bool version = false;
    const std::optional<Options> options = ParseOptions(arguments, error, help, version);
    // Checked before the error, because ParseOptions returns no options for --help as well.
    if (help) {
        out << CliUsage();
        return 0;
    }
    if (version) {
        out << "morvane-cli (" << kProgramName << ") " << kVersion << "\n";
        return 0;
    }
    if (!options) {
        err << "morvane-cli: " << error.toStdString() << "\n" << CliUsage();
        return 2;
    }
    // Before anything is read or connected to.
    if (const std::optional<std::string> clash = OutputOntoKeptFile(*options)) {
        err << "morvane-cli: " << *clash << "\n";
        return 2;
    }

    DecoderSession session;
    session.ResetRecordCounts();
    std::unique_ptr<ViolationCheck> limitsCheck;
    // Started before anything is decoded, on the same session the finish step then checks.
    if (options->limits)
        limitsCheck = StartLimitsCheck(*options->limits, session, err);
    // What the limits check found decides the exit status, unless a file or the connection
    // failed.
    const auto finish = [&](bool ok) {
        std::optional<LimitsOutcome> checked;
        if (options->limits) {
            checked = FinishLimitsCheck(limitsCheck.get(), *options->limits, session, out, err);
            ok &= checked->filesOk;
            if (checked->filesOk)
                err << ViolationsSummary(checked->counts) << "\n";
        }
        if (!ok)
            return 1;
        return checked ? LimitsExitStatus(checked->counts) : 0;
    };
    if (options->kissTcp)
        return finish(RunLive(session, *options, out, err) == 0);
    SilentLoadObserver observer;
    StationRecordingReader stationReader(options->format);
    // The merge settings matter only when --satnogs picks this reader; options->format matters
    // only for the station reader.
    SatnogsReader networkReader(options->network.merge);
    RecordingReader& reader =
        options->network.satnogs ? static_cast<RecordingReader&>(networkReader) : stationReader;
    const LoadOutcome outcome =
        LoadRecordingsAndStandardInput(session, options->files, reader, observer, stdin);

    // Unreadable files are named one by one while the load goes on, whereas a failure ends it.
    // Either way, the outputs are still written from what was decoded.
    bool ok = outcome.Complete();
    for (const FileProblem& problem : outcome.unreadable) {
        err << "morvane-cli: cannot read " << DescribeProblem(problem) << "\n";
    }
    if (outcome.failure) {
        err << "morvane-cli: load ended at " << DescribeProblem(*outcome.failure) << "\n";
    }
    ReportEntryProblems(outcome, err);
    ok &= WriteRecordFiles(session, options->csvPath, options->recordFiles, options->locale, out,
                           err);
    if (options->tlmPath)
        ok &= WriteSheet(session, *options, out, err);
    if (options->plot)
        ok &= WritePlot(session, *options->plot, err);
    // The summary always goes to standard error, after every output has been attempted.
    err << "files read: " << outcome.filesRead << ", EPS records: " << session.epsStore.Count()
        << ", UHF records: " << session.uhfStore.Count()
        << ", frames dropped: " << outcome.framesDropped
        << (options->network.satnogs ? NetworkSummary(outcome) : std::string()) << "\n";
    return finish(ok);
}

}  // namespace morvane
