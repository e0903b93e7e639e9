#include "app/start_up.h"

#include <QDir>

#include "app/configuration.h"
#include "sheet/main_window.h"
#include "texts/qt_text.h"

namespace morvane {

void StartUp(DecoderSession& session, MainWindow& window, const QString& programFolder) {
    window.InitChannels();
    const QString folder = QDir::toNativeSeparators(programFolder);
    Configuration defaults;
    defaults.imagePrefix = (folder + QDir::separator()).toStdString();
    const std::string path =
        QDir(programFolder).filePath(QStringLiteral("conf.ini")).toStdString();
    const ConfigurationResult loaded = LoadConfiguration(path, defaults);
    if (!loaded.problem.empty()) {
        window.SetStatusText(QStringLiteral("Could not read ") + ToQString(path) +
                             QStringLiteral(": ") + ToQString(loaded.problem));
    }
    session.imagePrefix = loaded.configuration.imagePrefix;
    window.SetSnapshotButtonOffered(loaded.configuration.snapshotButtonVisible);
}

}  // namespace morvane
