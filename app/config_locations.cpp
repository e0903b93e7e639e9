/*
 * Decides where configuration files are searched for and where snapshots go by default, using
 * QStandardPaths for the per-user folders.
 */
#include "app/config_locations.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace morvane {

QStringList ConfigFolders(const QString& programFolder) {
    return {programFolder,
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                .filePath(QStringLiteral("morvane"))};
}

QString FindConfigFile(const QString& programFolder, const QString& name) {
    for (const QString& folder : ConfigFolders(programFolder)) {
        // The program folder is tried first, so a file beside the program takes precedence over
        // the user's copy.
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

QString DefaultImageFolder(const QString& programFolder) {
    const QFileInfo folder(programFolder);
    // The folder must both exist as a directory and be writable; otherwise the pictures folder is
    // used.
    if (folder.isDir() && folder.isWritable())
        return programFolder;
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

}  // namespace morvane
