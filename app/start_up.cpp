#include "app/start_up.h"

#include <QDir>
#include <QPushButton>

#include "app/configuration.h"
#include "sheet/main_window.h"

namespace morvane {

void StartUp(DecoderSession& session, MainWindow& window, const QString& programFolder) {
    window.InitChannels();
    const QString folder = QDir::toNativeSeparators(programFolder);
    Configuration defaults;
    defaults.imagePrefix = (folder + QDir::separator()).toStdString();
    const Configuration configuration = LoadConfiguration(
        QDir(programFolder).filePath(QStringLiteral("conf.ini")).toStdString(), defaults);
    session.imagePrefix = configuration.imagePrefix;
    window.Command1()->setVisible(configuration.snapshotButtonVisible);
}

}  // namespace morvane
