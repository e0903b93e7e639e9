#pragma once

#include <chrono>
#include <optional>

#include <QString>

namespace morvane {

// What a live session has received so far. Timestamp frames are not counted as frames; every
// other frame is, so frames = epsRecords + uhfRecords + framesDropped.
struct LiveCounts {
    qint64 bytes = 0;
    int frames = 0;
    int epsRecords = 0;
    int uhfRecords = 0;
    int framesDropped = 0;  // frames that gave no record, a frame cut by a drop among them
};

// Where to connect.
struct LiveEndpoint {
    QString host;
    quint16 port = 0;
};

// "HOST:PORT" as the command line takes it (an IPv6 address in brackets: "[::1]:8100").
// Without a value, error says why.
std::optional<LiveEndpoint> ParseEndpoint(const QString& text, QString& error);

// "host:port", an IPv6 address in brackets.
QString EndpointText(const LiveEndpoint& endpoint);

// The status line's texts. A retry delay is given where the connection is tried again.
QString ConnectingStatus(const QString& endpoint);
// "Connected to host:port: N frames, E EPS, U UHF" ("1 frame"), then ", D dropped" once a frame
// was dropped.
QString ConnectedStatus(const QString& endpoint, const LiveCounts& counts);
QString LostStatus(const QString& endpoint, const QString& reason,
                   std::optional<std::chrono::milliseconds> retry);
QString CannotConnectStatus(const QString& endpoint, const QString& reason,
                            std::optional<std::chrono::milliseconds> retry);
// A session ended after a connection was made.
QString DisconnectedStatus(const QString& endpoint, const LiveCounts& counts);
// A session ended before any connection was made: the last connect's failure, if there was one.
QString NeverConnectedStatus(const QString& endpoint, const QString& reason);
// "not recording: cannot write PATH: REASON", told when the record file cannot be opened or
// written: decoding goes on without it.
QString NotRecordingText(const QString& path, const QString& reason);
// A status with the recording problem after it, so that the status line keeps saying it.
QString WithRecordingProblem(const QString& status, const QString& problem);

// The command line's summary of a live session.
QString LiveSummary(const LiveCounts& counts);

}  // namespace morvane
