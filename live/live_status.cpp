/*
 * Builds the status-line texts and the command-line summary of a live session, and parses and
 * prints the HOST:PORT endpoint. Each status function only joins strings from the endpoint text,
 * the counts or a reason. Where a retry delay is given, a "; retrying in N s" tail is added.
 * WithRecordingProblem puts the recording problem last, so any status can carry it.
 */
#include "live/live_status.h"

namespace morvane {

namespace {

// The delay in milliseconds divided by 1000 and printed as a plain number: 5000 ms gives "5 s",
// 2500 ms gives "2.5 s".
QString Seconds(std::chrono::milliseconds delay) {
    return QString::number(static_cast<double>(delay.count()) / 1000.0) + QStringLiteral(" s");
}

// No delay means no retry follows, so nothing is appended.
QString Retrying(std::optional<std::chrono::milliseconds> retry) {
    return retry ? QStringLiteral("; retrying in ") + Seconds(*retry) : QString();
}

QString CountsText(const LiveCounts& counts) {
    // The singular is used only for exactly one frame, so zero frames reads "0 frames".
    QString text = (counts.frames == 1 ? QStringLiteral("%1 frame, %2 EPS, %3 UHF")
                                       : QStringLiteral("%1 frames, %2 EPS, %3 UHF"))
                       .arg(counts.frames)
                       .arg(counts.epsRecords)
                       .arg(counts.uhfRecords);
    // The dropped part appears only once a frame was dropped, which keeps the usual line short.
    if (counts.framesDropped > 0)
        text += QStringLiteral(", %1 dropped").arg(counts.framesDropped);
    return text;
}

}  // namespace

std::optional<LiveEndpoint> ParseEndpoint(const QString& text, QString& error) {
    // The last colon is taken, so colons inside a bracketed IPv6 host stay in the host:
    // "[::1]:8100" gives host "[::1]", stripped to "::1", and port 8100.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    // toUInt fails on empty or non-digit text, so "host:" and "host:abc" are refused through ok.
    const uint port = text.mid(colon + 1).toUInt(&ok);
    // A colon at -1 (none) or 0 (empty host) is refused here, whatever left and mid returned;
    // "h:70000" fails the port range.
    if (colon <= 0 || host.isEmpty() || !ok || port == 0 || port > 65535) {
        error =
            QStringLiteral("expected HOST:PORT with a port from 1 to 65535, not '%1'").arg(text);
        return std::nullopt;
    }
    return LiveEndpoint{host, static_cast<quint16>(port)};
}

QString EndpointText(const LiveEndpoint& endpoint) {
    // A host with a colon gets its brackets back, so ParseEndpoint reads the text again: host
    // "::1", port 8100 gives "[::1]:8100".
    const QString host = endpoint.host.contains(QLatin1Char(':'))
                             ? QLatin1Char('[') + endpoint.host + QLatin1Char(']')
                             : endpoint.host;
    return host + QLatin1Char(':') + QString::number(endpoint.port);
}

QString ConnectingStatus(const QString& endpoint) {
    return QStringLiteral("Connecting to ") + endpoint;
}

QString ConnectedStatus(const QString& endpoint, const LiveCounts& counts) {
    return QStringLiteral("Connected to %1: %2").arg(endpoint, CountsText(counts));
}

QString LostStatus(const QString& endpoint, const QString& reason,
                   std::optional<std::chrono::milliseconds> retry) {
    return QStringLiteral("Connection to %1 lost: %2").arg(endpoint, reason) + Retrying(retry);
}

QString CannotConnectStatus(const QString& endpoint, const QString& reason,
                            std::optional<std::chrono::milliseconds> retry) {
    return QStringLiteral("Cannot connect to %1: %2").arg(endpoint, reason) + Retrying(retry);
}

QString DisconnectedStatus(const QString& endpoint, const LiveCounts& counts) {
    return QStringLiteral("Disconnected from %1: %2").arg(endpoint, CountsText(counts));
}

QString NeverConnectedStatus(const QString& endpoint, const QString& reason) {
    // An empty reason means no connect had failed yet when the session ended.
    return QStringLiteral("Could not connect to %1: %2")
        .arg(endpoint, reason.isEmpty() ? QStringLiteral("stopped while connecting") : reason);
}

QString NotRecordingText(const QString& path, const QString& reason) {
    return QStringLiteral("not recording: cannot write %1: %2").arg(path, reason);
}

QString WithRecordingProblem(const QString& status, const QString& problem) {
    return problem.isEmpty() ? status : status + QStringLiteral("; ") + problem;
}

QString LiveSummary(const LiveCounts& counts) {
    return QStringLiteral(
               "bytes received: %1, frames: %2, EPS records: %3, UHF records: %4, "
               "frames dropped: %5")
        .arg(counts.bytes)
        .arg(counts.frames)
        .arg(counts.epsRecords)
        .arg(counts.uhfRecords)
        .arg(counts.framesDropped);
}

}  // namespace morvane
