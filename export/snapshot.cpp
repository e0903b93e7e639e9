#include "export/snapshot.h"

#include <QStandardPaths>

#include "core/file_names.h"
#include "texts/qt_text.h"

namespace morvane {

SnapshotPaths SnapshotPathsFor(const std::string& imagePrefix, const std::string& inputPath) {
    const QString base = ToQString(imagePrefix + BaseNameOf(inputPath));
    return {base + QStringLiteral(".bmp"), base + QStringLiteral(".png")};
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
    const QString beside = QStandardPaths::findExecutable(name, {programFolder});
    return beside.isEmpty() ? QStandardPaths::findExecutable(name) : beside;
}

}  // namespace morvane
