#pragma once

#include <QByteArray>
#include <QString>

namespace morvane {

struct WriteResult {
    bool ok = true;
    QString reason;  // why the file was not written
};

// Whether a save replaces the target through a temporary file renamed over it: for a new path
// or a regular file, which a failed write then never leaves truncated nor destroys. Anything else
// is written in place, appended to: a device (/dev/null, /dev/full), a FIFO or a terminal, which
// a rename would replace so that its reader gets nothing, and every path under /dev/ or /proc/
// (/dev/stdout and /dev/fd/N stand for descriptors, whatever they lead to).
bool ReplacedByRename(const QString& path);

// Writes the whole content to the path, as ReplacedByRename says.
WriteResult SaveWholeFile(const QString& path, const QByteArray& content);

}  // namespace morvane
