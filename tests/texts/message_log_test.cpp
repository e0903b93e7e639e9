/*
 * Adds messages with and without details to a MessageLog and checks its text, then fills it past
 * kMaxEntries to check that the oldest entries are dropped and counted.
 */
#include "texts/message_log.h"

#include <gtest/gtest.h>
#include <QTimeZone>

namespace morvane {
namespace {

TEST(MessageLog, KeepsTimeStampedMessagesWithTheirDetailsUpToABound) {
    MessageLog log;
    const QDateTime noon(QDate(2026, 11, 28), QTime(12, 0, 5), QTimeZone::utc());
    log.Add(noon, QStringLiteral("Connected to 127.0.0.1:8001"));
    // An empty message adds no entry.
    log.Add(noon, QString());  // a cleared status line says nothing
    log.Add(noon.addSecs(60), QStringLiteral("limits.ini:2: unknown channel 'foo' (and 1 more)"),
            QStringLiteral("limits.ini:2: unknown channel 'foo'\nlimits.ini:3: bad bounds"));
    EXPECT_EQ(log.Text(),
              "2026-11-28 12:00:05  Connected to 127.0.0.1:8001\n"
              "2026-11-28 12:01:05  limits.ini:2: unknown channel 'foo' (and 1 more)\n"
              "    limits.ini:2: unknown channel 'foo'\n"
              "    limits.ini:3: bad bounds");

    // Two entries are already kept, so adding kMaxEntries more drops the 2 oldest.
    for (std::size_t i = 0; i < MessageLog::kMaxEntries; ++i)
        log.Add(noon, QStringLiteral("message %1").arg(i));
    EXPECT_EQ(log.Entries().size(), MessageLog::kMaxEntries);
    EXPECT_EQ(log.Dropped(), 2u);
    EXPECT_TRUE(log.Text().startsWith("(2 earlier messages are not kept)\n"));
    EXPECT_EQ(log.Entries().back().text,
              QStringLiteral("message %1").arg(MessageLog::kMaxEntries - 1));
}

}  // namespace
}  // namespace morvane
