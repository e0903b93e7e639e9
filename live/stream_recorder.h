#pragma once

#include <QFile>
#include <QString>

namespace morvane {

// The record file of a live session: every byte received is appended as it arrives, with no
// buffer in this process, so a crash of the program loses nothing received. Opening the file
// later as a KISS file gives the same records.
class StreamRecorder {
  public:
    // Opens (creating or appending to) the file; false with the system's reason.
    bool Open(const QString& path, QString& reason);
    // Appends the bytes; false with the reason when they could not all be written.
    bool Append(const char* data, qint64 size, QString& reason);
    void Close() { file_.close(); }
    bool IsOpen() const { return file_.isOpen(); }
    QString Path() const { return file_.fileName(); }

  private:
    QFile file_;
};

}  // namespace morvane
