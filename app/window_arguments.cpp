/*
 * Describes the window's command-line options and parses them. WindowOptions feeds the --help
 * text, and ParseWindowArguments reads the same --limits name from kLimits, so the help and the
 * parser cannot disagree on it. Parsing only tells --limits apart from files; --help and --version
 * are answered by main before this runs.
 */
#include "app/window_arguments.h"

namespace morvane {

namespace {

// Shared by the option list and by ParseWindowArguments, which takes the first name as the
// option's spelling.
const OptionText kLimits{
    {QStringLiteral("limits")},
    QStringLiteral("FILE"),
    QStringLiteral("colour the sheet by the limits in FILE (instead of limits.ini\n"
                   "beside the program)")};

// The column passed to OptionList where each option's description starts.
constexpr int kDescriptionColumn = 13;

}  // namespace

const std::vector<OptionText>& WindowOptions() {
    static const std::vector<OptionText> options{
        {{},
         QStringLiteral("FILE..."),
         QStringLiteral(
             "recordings to load at start: KISS files (*.kss) or text dumps of the\n"
             "gr-satellites decoders (any other name), in ascending order of their paths;\n"
             "SatNOGS DB exports are opened with File > Open SatNOGS Export")},
        kLimits,
        {{QStringLiteral("help"), QStringLiteral("h")}, {}, QStringLiteral("show this text")},
        {{QStringLiteral("version")}, {}, QStringLiteral("show the version")},
    };
    return options;
}

std::string WindowUsage() {
    return "Usage: morvane [--limits FILE] [FILE...]\n"
           "Shows the telemetry of satellite beacon recordings as a sheet of channels.\n"
           "\n" +
           OptionList(WindowOptions(), kDescriptionColumn) +
           "\n"
           "Without a display, use morvane-cli to decode recordings from the command line.\n";
}

WindowArguments ParseWindowArguments(const QStringList& arguments) {
    // The two accepted spellings: "--limits FILE" as two arguments, or "--limits=FILE" as one.
    const QString option = QStringLiteral("--") + kLimits.names.front();
    const QString withValue = option + QLatin1Char('=');
    WindowArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == option) {
            // A --limits that ends the line has no file, so parsing stops there with the error.
            if (i + 1 == arguments.size()) {
                parsed.error = QStringLiteral("--limits needs a file");
                return parsed;
            }
            // ++i takes the next argument as the path, even when it starts with dashes. A later
            // --limits replaces an earlier one.
            parsed.limitsPath = arguments[++i];
        } else if (argument.startsWith(withValue)) {
            // "--limits=" with nothing after it gives an empty path, not an error.
            parsed.limitsPath = argument.mid(withValue.size());
        } else {
            // Everything else is a file, including unknown dashed options.
            parsed.files << argument;
        }
    }
    return parsed;
}

}  // namespace morvane
