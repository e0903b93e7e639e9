/*
 * Names a snapshot's BMP and PNG files and prepares the external converter that turns the one into
 * the other. The stem is the image prefix followed directly by the input's base name, and each
 * path only adds an extension to it. A prefix without a trailing separator therefore becomes part
 * of the file name. FindConverter searches the program's own folders before the PATH.
 */
#include "export/snapshot.h"

#include <QDir>
#include <QStandardPaths>

#include "core/file_names.h"
#include "texts/qt_text.h"
#include "texts/sheet_background.h"

namespace morvane {

SnapshotPaths SnapshotPathsFor(const std::string& imagePrefix, const std::string& inputPath) {
    return SnapshotPathsFor(ToQString(SnapshotStem(imagePrefix, inputPath)));
}

SnapshotPaths SnapshotPathsFor(const QString& stem) {
    return {stem + QStringLiteral(".bmp"), stem + QStringLiteral(".png")};
}

std::string SnapshotStem(const std::string& imagePrefix, const std::string& inputPath) {
    return imagePrefix + BaseNameOf(inputPath);
}

QStringList ConverterArguments(const QString& bmpPath) {
    // The sheet background grey is given three times, once per colour channel, as the colour to
    // make transparent.
    const QString grey = QString::number(kSheetBackgroundGrey);
    return {QStringLiteral("-out"),
            QStringLiteral("png"),
            QStringLiteral("-transpcolor"),
            grey,
            grey,
            grey,
            QStringLiteral("-colors"),
            QStringLiteral("256"),
            QStringLiteral("-quiet"),
            QStringLiteral("-D"),
            bmpPath};
}

QString FindConverter(const QString& programFolder) {
    const QString name = QStringLiteral("nconvert");
    const QString own = QStandardPaths::findExecutable(
        name, {programFolder, QDir::cleanPath(programFolder + QStringLiteral("/") +
                                              QStringLiteral(MORVANE_PRIVATE_FROM_BIN))});
    // An empty result from the private folders falls back to the PATH search, which is itself
    // empty when nothing is found.
    return own.isEmpty() ? QStandardPaths::findExecutable(name) : own;
}

}  // namespace morvane
