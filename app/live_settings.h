#pragma once

#include <QDateTime>
#include <QSettings>
#include <QString>

namespace morvane {

// What the connect dialog offers: the last server used (loopback and gr-satellites' port at
// first) and whether the stream is recorded (on at first).
struct LiveDefaults {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 8100;
    bool record = true;
};

LiveDefaults LoadLiveDefaults(const QSettings& settings);
void SaveLiveDefaults(QSettings& settings, const LiveDefaults& defaults);

// The record file offered for a connection made at that UTC time: live-YYYYMMDD-hhmmss.kss in
// the folder.
QString DefaultRecordPath(const QString& folder, const QDateTime& utc);

}  // namespace morvane
