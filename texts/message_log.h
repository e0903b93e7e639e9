#pragma once

#include <cstddef>
#include <deque>

#include <QDateTime>
#include <QString>

namespace morvane {

// The session's messages as the status line said them, each with the time it was said, so that
// a message the next one replaced, or one too long for the line, can still be read whole.
// Only the newest kMaxEntries are kept; the text says how many older ones went.
class MessageLog {
  public:
    static constexpr std::size_t kMaxEntries = 1000;

    struct Entry {
        QDateTime time;  // UTC
        QString text;
        QString details;  // further lines, as the status line's tooltip gives them
    };

    void Add(const QDateTime& time, const QString& text, const QString& details = {});
    const std::deque<Entry>& Entries() const { return entries_; }
    std::size_t Dropped() const { return dropped_; }
    // One line per message, "YYYY-MM-DD hh:mm:ss  text" in UTC, its details indented below it.
    QString Text() const;

  private:
    std::deque<Entry> entries_;
    std::size_t dropped_ = 0;
};

}  // namespace morvane
