#pragma once

#include <QByteArray>
#include <QString>

namespace morvane {

struct WriteResult {
    bool ok = true;
    QString reason;  // why the file was not written
};

// Writes the whole content to a temporary file beside the target and renames it over the target,
// so a failed write never leaves a truncated file nor destroys the previous one.
WriteResult SaveWholeFile(const QString& path, const QByteArray& content);

}  // namespace morvane
