/*
 * Keeps a bounded, time-stamped list of status messages and writes it out as text. Add ignores a
 * message with neither text nor details and stores its time in UTC. Once more than kMaxEntries are
 * held, Add drops the oldest and counts it. Text writes that count first, then the entries in the
 * order they were added.
 */
#include "texts/message_log.h"

#include <QStringList>

namespace morvane {

void MessageLog::Add(const QDateTime& time, const QString& text, const QString& details) {
    if (text.isEmpty() && details.isEmpty())
        return;  // a status line that was cleared said nothing
    entries_.push_back({time.toUTC(), text, details});
    // The entry that takes the count to kMaxEntries + 1 pushes out the oldest one.
    if (entries_.size() > kMaxEntries) {
        entries_.pop_front();
        ++dropped_;
    }
}

QString MessageLog::Text() const {
    QStringList lines;
    if (dropped_ > 0)
        lines << QStringLiteral("(%1 earlier messages are not kept)").arg(dropped_);
    for (const Entry& entry : entries_) {
        lines << entry.time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral("  ") +
                     entry.text;
        if (!entry.details.isEmpty()) {
            // Each line of the details is indented four spaces below its message.
            for (const QString& line : entry.details.split(QLatin1Char('\n')))
                lines << QStringLiteral("    ") + line;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace morvane
