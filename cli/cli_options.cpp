/*
 * Describes each morvane-cli option once, as an OptionText holding its names, value name and help
 * text, and builds both the parser setup and the --help text from that one list. CliOptions fixes
 * the order; SetUpCliParser registers every named entry from it. CliUsage lays out the same list,
 * through OptionList at a fixed description column, between a synopsis and notes on paths and exit
 * statuses. Because other code queries the parser through these same objects, a flag's parsing and
 * its help line come from one definition.
 */
#include "cli/cli_options.h"

namespace morvane {

namespace cli_options {

// Has no names: it stands for the positional files, which appear in the help but are never added
// to the parser. The sort it promises is done in cli_run.cpp through LoadOrder.
const OptionText kFiles{
    {},
    QStringLiteral("FILE..."),
    QStringLiteral("text dumps of the gr-satellites decoders (or KISS files with --kiss,\n"
                   "SatNOGS DB exports with --satnogs), read in one load in ascending order\n"
                   "of their paths, case ignored, as the locale collates them; - reads\n"
                   "standard input to its end")};
const OptionText kKiss{{QStringLiteral("kiss")}, {}, QStringLiteral("the files are KISS files")};
const OptionText kSatnogs{
    {QStringLiteral("satnogs")},
    {},
    QStringLiteral("the files are SatNOGS DB frame exports: the CSV it mails\n"
                   "(YYYY-MM-DD HH:MM:SS|hex per line) or the JSON of its telemetry API;\n"
                   "copies of one transmission heard by several stations become one record,\n"
                   "the records in order of reception time")};
const OptionText kNoMerge{
    {QStringLiteral("no-merge")},
    {},
    QStringLiteral("keep every copy as a record of its own, in the order of the files")};
const OptionText kMergeWindow{
    {QStringLiteral("merge-window")},
    QStringLiteral("SECONDS"),
    QStringLiteral("copies with the same bytes at most this long after the\n"
                   "transmission's earliest copy are merged (default 30)")};
const OptionText kKissTcp{
    {QStringLiteral("kiss-tcp")},
    QStringLiteral("HOST:PORT"),
    QStringLiteral("\n"
                   "connect to a KISS server (gr-satellites --kiss_server, Direwolf) and\n"
                   "decode until it closes the connection, the duration runs out, or\n"
                   "SIGINT or SIGTERM arrives; then write the outputs")};
const OptionText kDuration{{QStringLiteral("duration")},
                           QStringLiteral("SECONDS"),
                           QStringLiteral("stop the connection after this time")};
const OptionText kSaveStream{{QStringLiteral("save-stream")},
                             QStringLiteral("FILE.kss"),
                             QStringLiteral("append every byte received to this KISS file")};
const OptionText kCsv{{QStringLiteral("csv")},
                      QStringLiteral("PATH"),
                      QStringLiteral("write the CSV file of all EPS records to PATH")};
const OptionText kCsvUhf{{QStringLiteral("csv-uhf")},
                         QStringLiteral("PATH"),
                         QStringLiteral("write the CSV file of all UHF records to PATH")};
const OptionText kCsvFormat{
    {QStringLiteral("csv-format")},
    QStringLiteral("FORMAT"),
    QStringLiteral("sheet (default: \";\" after every cell, two decimals in the\n"
                   "locale's format) or plain (RFC 4180 commas, time_utc and record columns,\n"
                   "shortest exact numbers with \".\", \"caption [unit]\" headers)")};
const OptionText kJsonl{
    {QStringLiteral("jsonl")},
    QStringLiteral("PATH"),
    QStringLiteral("write every record as a JSON object per line, EPS then UHF")};
const OptionText kTlm{{QStringLiteral("tlm")},
                      QStringLiteral("PATH"),
                      QStringLiteral("write the TLM sheet of record N of both stores to PATH")};
const OptionText kRecord{{QStringLiteral("record")},
                         QStringLiteral("N"),
                         QStringLiteral("the record of the TLM sheet (default 1)")};
// The locale named here also sets the order of FILEs, since ParseOptions in cli_run.cpp sorts them
// with it.
const OptionText kLocale{
    {QStringLiteral("locale")},
    QStringLiteral("NAME"),
    QStringLiteral("number and date format and the order of FILEs, e.g. C, en_US, de_DE\n"
                   "(default: the user's)")};
// The statuses 3 and 4 given here match those in kNotes.
const OptionText kLimits{
    {QStringLiteral("limits")},
    QStringLiteral("FILE"),
    QStringLiteral("check the records against a limits file: exit status 3 when the worst\n"
                   "value out of limits is yellow, 4 when one is red")};
const OptionText kViolations{
    {QStringLiteral("violations")},
    QStringLiteral("PATH"),
    QStringLiteral("with --limits, write a line per value out of limits to PATH")};
// Passes true as a fourth field, as kHelp does; the other options leave that field at its default.
const OptionText kPlot{
    {QStringLiteral("plot")},
    QStringLiteral("CHANNEL[,CHANNEL...]"),
    QStringLiteral("\n"
                   "draw the window's history chart of the channels (numbers 0..63 or\n"
                   "captions as on the sheet, e.g. 'Battery Volt'; up to 4, of one beacon)\n"
                   "into a picture; needs no display"),
    true};
const OptionText kPng{{QStringLiteral("png")},
                      QStringLiteral("PATH"),
                      QStringLiteral("the picture as PNG (or --svg PATH as SVG)")};
// Has no help text of its own; kPng's description covers --svg.
const OptionText kSvg{{QStringLiteral("svg")}, QStringLiteral("PATH"), {}};
const OptionText kSize{{QStringLiteral("size")},
                       QStringLiteral("WxH"),
                       QStringLiteral("its size in pixels (default 1200x600)")};
const OptionText kTimeAxis{{QStringLiteral("time-axis")},
                           {},
                           QStringLiteral("against UTC reception time instead of record number")};
const OptionText kFrom{
    {QStringLiteral("from")},
    QStringLiteral("UTC"),
    QStringLiteral("only what was received from this time on, e.g. 2026-11-28 09:40")};
const OptionText kTo{{QStringLiteral("to")},
                     QStringLiteral("UTC"),
                     QStringLiteral("only what was received up to this time")};
const OptionText kLine{
    {QStringLiteral("line")}, {}, QStringLiteral("a line chart instead of bars")};
// Has two names, so -h and --help both set it, and so does -help through the single-dash mode.
const OptionText kHelp{
    {QStringLiteral("help"), QStringLiteral("h")}, {}, QStringLiteral("show this text"), true};
const OptionText kVersion{{QStringLiteral("version")}, {}, QStringLiteral("show the version")};

}  // namespace cli_options

namespace {

// Printed first by CliUsage; its closing blank line separates it from the option list.
constexpr const char* kSynopsis =
    "Usage: morvane-cli [--kiss | --satnogs [--no-merge] [--merge-window SECONDS]]\n"
    "                   [--csv PATH] [--csv-uhf PATH] [--csv-format sheet|plain] [--jsonl PATH]\n"
    "                   [--tlm PATH] [--record N] [--locale NAME]\n"
    "                   [--limits FILE [--violations PATH]]\n"
    "                   [--plot CHANNEL[,CHANNEL...] --png PATH [--size WxH] [--time-axis]\n"
    "                    [--from UTC] [--to UTC] [--line]] FILE...\n"
    "       morvane-cli --kiss-tcp HOST:PORT [--duration SECONDS] [--save-stream FILE.kss]\n"
    "                   [--csv PATH] [--csv-uhf PATH] [--csv-format sheet|plain] [--jsonl PATH]\n"
    "                   [--tlm PATH] [--record N] [--locale NAME]\n"
    "                   [--limits FILE [--violations PATH]] [--plot ... --png PATH ...]\n"
    "Decodes the EPS and UHF beacons of recordings, or of a KISS server's stream as it arrives,\n"
    "and writes them out.\n"
    "\n";

// Appended after the option list; its leading newline leaves a blank line before it.
constexpr const char* kNotes =
    "\n"
    "PATH may be - for standard output; with --kiss-tcp, --csv - writes the header at once and\n"
    "each EPS record's line as it arrives. No output is written onto a file the run reads.\n"
    "A summary goes to standard error; with --satnogs it also names every line or object that\n"
    "could not be read. The exit status is 0, or 1 when a file could not be read or written\n"
    "or no connection made, 2 for wrong arguments or an output onto a file read, or 3 or 4\n"
    "as --limits says.\n";

// Where the descriptions begin.
constexpr int kDescriptionColumn = 17;

}  // namespace

// Built once, from copies of the option objects, on the first call and returned by reference after
// that. The order here is the order of the help text and of the parser's registrations.
const std::vector<OptionText>& CliOptions() {
    using namespace cli_options;
    static const std::vector<OptionText> options{
        kFiles,      kKiss,   kSatnogs,    kNoMerge,   kMergeWindow, kKissTcp, kDuration,
        kSaveStream, kCsv,    kCsvUhf,     kCsvFormat, kJsonl,       kTlm,     kRecord,
        kLocale,     kLimits, kViolations, kPlot,      kPng,         kSvg,     kSize,
        kTimeAxis,   kFrom,   kTo,         kLine,      kHelp,        kVersion};
    return options;
}

void SetUpCliParser(QCommandLineParser& parser) {
    // A word after one dash is read as a long option, so -csv means --csv, and a cluster such as
    // -hv is not split into -h and -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionText& option : CliOptions()) {
        // Skips kFiles, the only entry without names.
        if (!option.names.isEmpty())
            parser.addOption(option);
    }
}

std::string CliUsage() {
    // Joins the synopsis, the option list with its descriptions aligned at kDescriptionColumn, and
    // the notes; RunCli prints this for --help and after any argument error.
    return kSynopsis + OptionList(CliOptions(), kDescriptionColumn) + kNotes;
}

}  // namespace morvane
