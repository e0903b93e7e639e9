#include "export/snapshot.h"

#include <QDir>
#include <QStandardPaths>

#include "core/file_names.h"
#include "texts/qt_text.h"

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
    return {QStringLiteral("-out"),
            QStringLiteral("png"),
            QStringLiteral("-transpcolor"),
            QStringLiteral("240"),
            QStringLiteral("240"),
            QStringLiteral("240"),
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
    return own.isEmpty() ? QStandardPaths::findExecutable(name) : own;
}

}  // namespace morvane
