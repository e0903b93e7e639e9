#pragma once

#include <chrono>
#include <optional>
#include <ostream>

#include <QLocale>
#include <QString>

#include "core/decoder_session.h"
#include "export/save_file.h"
#include "live/live_status.h"

namespace morvane {

// --duration's value: a number of seconds above 0 and at most a billion, taken to the
// millisecond (rounded up). Without a value, error says why.
std::optional<std::chrono::milliseconds> ParseDuration(const QString& text, QString& error);

struct LiveRunOptions {
    LiveEndpoint endpoint;
    std::optional<std::chrono::milliseconds> duration;
    std::optional<QString> saveStream;  // the record file
    bool streamCsv = false;             // the CSV header at once, then each EPS record's line
    bool plainCsv = false;              // that CSV as plain CSV
    QLocale locale;
};

struct LiveRunOutcome {
    bool connected = false;  // otherwise failure says why
    QString failure;
    bool recorded = true;   // the record file took every byte
    WriteResult csvStream;  // whether standard output took every CSV line, and why not
    LiveCounts counts;
};

// Connects without retrying and decodes into the session until the peer closes the connection,
// the duration runs out, or SIGINT or SIGTERM arrives. Problems go to err as they happen.
LiveRunOutcome RunLiveDecoding(DecoderSession& session, const LiveRunOptions& options,
                               std::ostream& out, std::ostream& err);

}  // namespace morvane
