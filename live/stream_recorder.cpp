/*
 * Writes a live session's raw bytes to a file opened unbuffered in append mode, so each Append
 * goes straight to the file. Open closes any earlier file first.
 */
#include "live/stream_recorder.h"

#include <QDir>
#include <QFileInfo>

namespace morvane {

bool StreamRecorder::Open(const QString& path, bool makeFolder, QString& reason) {
    file_.close();
    // Where mkpath fails, opening the file tells why.
    if (makeFolder)
        QDir().mkpath(QFileInfo(path).absolutePath());
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        reason = file_.errorString();
        return false;
    }
    return true;
}

bool StreamRecorder::Append(const char* data, qint64 size, QString& reason) {
    // A write may take fewer bytes than asked, so it loops. On an error the file is closed, and
    // IsOpen then turns false.
    while (size > 0) {
        const qint64 written = file_.write(data, size);
        if (written <= 0) {
            reason = file_.errorString();
            file_.close();
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace morvane
