/*
 * Keeps the connect dialog's last host, port and record choice in QSettings under the live/ keys,
 * and names a record file after the connection's time. Loading starts from LiveDefaults' own
 * member values, so a missing key keeps its default and nothing here fails.
 */
#include "app/live_settings.h"

#include <QDir>

namespace morvane {

namespace {
const QString kHostKey = QStringLiteral("live/host");
const QString kPortKey = QStringLiteral("live/port");
const QString kRecordKey = QStringLiteral("live/record");
}  // namespace

LiveDefaults LoadLiveDefaults(const QSettings& settings) {
    LiveDefaults defaults;
    defaults.host = settings.value(kHostKey, defaults.host).toString();
    bool ok = false;
    // toUInt clears ok for a value that is not a number, and the range check drops 0 and anything
    // above 65535. In either case the default port stays rather than a truncated quint16.
    const uint port = settings.value(kPortKey, defaults.port).toUInt(&ok);
    if (ok && port >= 1 && port <= 65535)
        defaults.port = static_cast<quint16>(port);
    defaults.record = settings.value(kRecordKey, defaults.record).toBool();
    return defaults;
}

void SaveLiveDefaults(QSettings& settings, const LiveDefaults& defaults) {
    settings.setValue(kHostKey, defaults.host);
    settings.setValue(kPortKey, defaults.port);
    settings.setValue(kRecordKey, defaults.record);
}

QString DefaultRecordPath(const QString& folder, const QDateTime& utc) {
    // toUTC converts a local time first, so the same moment gives the same file name whatever time
    // zone utc was given in.
    return QDir(folder).filePath(QStringLiteral("live-") +
                                 utc.toUTC().toString(QStringLiteral("yyyyMMdd-hhmmss")) +
                                 QStringLiteral(".kss"));
}

}  // namespace morvane
