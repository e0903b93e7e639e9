#include "app/start_up.h"

#include <QDir>

#include "app/config_locations.h"
#include "app/configuration.h"
#include "sheet/main_window.h"
#include "texts/qt_text.h"

namespace morvane {

void StartUp(DecoderSession& session, MainWindow& window, const QString& programFolder) {
    window.InitChannels();
    Configuration defaults;
    defaults.imagePrefix =
        (QDir::toNativeSeparators(DefaultImageFolder(programFolder)) + QDir::separator())
            .toStdString();
    const std::string path =
        FindConfigFile(programFolder, QStringLiteral("conf.ini")).toStdString();
    const ConfigurationResult loaded =
        path.empty() ? ConfigurationResult{defaults, {}} : LoadConfiguration(path, defaults);
    if (!loaded.problem.empty()) {
        window.SetStatusText(QStringLiteral("Could not read ") + ToQString(path) +
                             QStringLiteral(": ") + ToQString(loaded.problem));
    }
    session.imagePrefix = loaded.configuration.imagePrefix;
    window.SetSnapshotButtonOffered(loaded.configuration.snapshotButtonVisible);
}

}  // namespace morvane
