#pragma once

#include <string>
#include <vector>

#include <QCommandLineParser>
#include <QString>

#include "texts/option_help.h"

// Each option of morvane-cli, described once: its parser, its help text and the checks of its man
// page and bash completion take them from here.
namespace morvane::cli_options {

extern const OptionText kFiles;
extern const OptionText kKiss, kSatnogs, kNoMerge, kMergeWindow;
extern const OptionText kKissTcp, kDuration, kSaveStream;
extern const OptionText kCsv, kCsvUhf, kCsvFormat, kJsonl, kTlm, kRecord, kLocale;
extern const OptionText kLimits, kViolations;
extern const OptionText kPlot, kPng, kSvg, kSize, kTimeAxis, kFrom, kTo, kLine;
extern const OptionText kHelp, kVersion;

}  // namespace morvane::cli_options

namespace morvane {

// Every option in the order of the help text, the files first.
const std::vector<OptionText>& CliOptions();

// Every option of CliOptions; a word after a single dash is a long option, as after two.
void SetUpCliParser(QCommandLineParser& parser);

// --help's text: the synopsis, every option, and the notes on paths and exit statuses.
std::string CliUsage();

}  // namespace morvane
