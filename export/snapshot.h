#pragma once

#include <string>

#include <QString>
#include <QStringList>

namespace morvane {

// The snapshot's files: the image prefix glued directly before the input file's base name.
struct SnapshotPaths {
    QString bmp;
    QString png;
};
SnapshotPaths SnapshotPathsFor(const std::string& imagePrefix, const std::string& inputPath);
// The files of a snapshot whose paths without extension are the stem.
SnapshotPaths SnapshotPathsFor(const QString& stem);
// That stem: the image prefix glued directly before the input file's base name.
std::string SnapshotStem(const std::string& imagePrefix, const std::string& inputPath);

// The converter's arguments for a BMP file: it becomes a PNG with the window's background
// transparent, and the BMP is deleted.
QStringList ConverterArguments(const QString& bmpPath);

// The converter: nconvert in the program's own folder, else in its private folder (installed:
// ../libexec/morvane beside bin), else on the PATH; empty if none.
QString FindConverter(const QString& programFolder);

}  // namespace morvane
