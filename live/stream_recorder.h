#pragma once

#include <QFile>
#include <QString>

namespace morvane {

// The record file of a live session: what it is given is appended at once, with no buffer in
// this process, so a crash of the program loses nothing handed over.
class StreamRecorder {
  public:
    // Opens (creating or appending to) the file, making its folder first when asked; false with
    // the system's reason.
    bool Open(const QString& path, bool makeFolder, QString& reason);
    // Appends the bytes; false with the reason when they could not all be written.
    bool Append(const char* data, qint64 size, QString& reason);
    void Close() { file_.close(); }
    bool IsOpen() const { return file_.isOpen(); }
    QString Path() const { return file_.fileName(); }

  private:
    QFile file_;
};

}  // namespace morvane
