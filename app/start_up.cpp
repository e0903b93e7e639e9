/*
 * StartUp applies the defaults, conf.ini and limits.ini while the window is built. OpenCommandLine
 * runs later, from main's timer, to apply a --limits file and open the recordings. Both write to
 * the status line, and the later message replaces the earlier one. That is why conf.ini's problem
 * is set last and the limits problem is shown again after a load.
 */
#include "app/start_up.h"

#include <optional>
#include <ostream>

#include <QDir>
#include <QFileInfo>

#include "app/commands.h"
#include "app/config_locations.h"
#include "app/limits_loading.h"
#include "app/window_arguments.h"
#include "input/configuration.h"
#include "sheet/main_window.h"
#include "texts/qt_text.h"

namespace morvane {

void StartUp(DecoderSession& session, MainWindow& window, const QString& programFolder) {
    window.InitChannels();
    Configuration defaults;
    // The default prefix is the default image folder with native separators and a trailing
    // separator, so a file name can be appended directly; conf.ini may replace it.
    defaults.imagePrefix =
        (QDir::toNativeSeparators(DefaultImageFolder(programFolder)) + QDir::separator())
            .toStdString();
    const std::string path =
        FindConfigFile(programFolder, QStringLiteral("conf.ini")).toStdString();
    // Without a conf.ini the defaults stand with no problem, so nothing is said about it.
    const ConfigurationResult loaded =
        path.empty() ? ConfigurationResult{defaults, {}} : LoadConfiguration(path, defaults);
    session.imagePrefix = loaded.configuration.imagePrefix;
    window.SetSnapshotButtonOffered(loaded.configuration.snapshotButtonVisible);

    const QString limits = FindConfigFile(programFolder, ToQString(kLimitsFileName));
    if (!limits.isEmpty())
        ApplyLimitsFile(window, limits);
    // A conf.ini that could not be read is the message that matters most.
    if (!loaded.problem.empty()) {
        // Set after ApplyLimitsFile's own status text, so this message replaces it.
        window.SetStatusText(QStringLiteral("Could not read ") + ToQString(path) +
                             QStringLiteral(": ") + ToQString(loaded.problem));
    }
}

void OpenCommandLine(Commands& commands, MainWindow& window, const WindowArguments& arguments,
                     std::ostream& err) {
    std::optional<LimitsReport> limits;
    if (arguments.limitsPath) {
        limits = ApplyLimitsFile(window, *arguments.limitsPath);
        if (limits->problem) {
            // details lists each bad line; it is empty when the file could not be read, and then
            // the status text says why. Each line goes to err prefixed with the program name.
            const QString& lines = limits->details.isEmpty() ? limits->text : limits->details;
            for (const QString& line : lines.split(QLatin1Char('\n')))
                err << "morvane: " << line.toStdString() << "\n";
        }
    }
    if (!arguments.files.isEmpty())
        commands.OpenPaths(arguments.files);
    // Only after files were opened: their load writes its own status, which would have hidden the
    // limits problem.
    if (limits && limits->problem && !arguments.files.isEmpty())
        window.ShowStatusOnly(limits->text, limits->details);
}

}  // namespace morvane
