#include "cli/live_run.h"

#include <algorithm>
#include <cmath>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include "cli/output_writing.h"
#include "cli/stop_signals.h"
#include "export/csv_writer.h"
#include "export/plain_csv_writer.h"
#include "live/kiss_tcp_client.h"

namespace morvane {

namespace {

constexpr std::chrono::milliseconds kSignalPoll{50};
constexpr double kLongestDurationSeconds = 1e9;  // about 31 years
// A QTimer counts its interval in an int of milliseconds: a longer duration is waited out in
// steps, each re-armed until the deadline has passed.
constexpr std::chrono::milliseconds kLongestStep = std::chrono::hours(1);

std::chrono::milliseconds NextStep(const QDeadlineTimer& deadline) {
    const qint64 remaining = std::max<qint64>(deadline.remainingTime(), 1);
    return std::min(std::chrono::milliseconds(remaining), kLongestStep);
}

// Standard output takes the CSV lines until a write fails; the first failure is kept.
void Write(std::ostream& out, const QByteArray& bytes, WriteResult& stream) {
    if (stream.ok)
        stream =
            PutStandardOutput(out, {bytes.constData(), static_cast<std::size_t>(bytes.size())});
}

}  // namespace

std::optional<std::chrono::milliseconds> ParseDuration(const QString& text, QString& error) {
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || std::isnan(seconds)) {
        error = QStringLiteral("--duration takes a number of seconds, not '%1'").arg(text);
        return std::nullopt;
    }
    if (!(seconds > 0) || seconds > kLongestDurationSeconds) {
        error = QStringLiteral("--duration takes seconds above 0 and up to 1000000000, not '%1'")
                    .arg(text);
        return std::nullopt;
    }
    return std::chrono::milliseconds(static_cast<qint64>(std::ceil(seconds * 1000)));
}

LiveRunOutcome RunLiveDecoding(DecoderSession& session, const LiveRunOptions& options,
                               std::ostream& out, std::ostream& err) {
    LiveRunOutcome outcome;
    KissTcpClient::Settings settings;
    settings.reconnect = false;
    KissTcpClient client(session, settings);
    QEventLoop loop;
    QObject::connect(&client, &KissTcpClient::StateChanged, &loop,
                     [&loop](KissTcpClient::State state) {
                         if (state == KissTcpClient::State::Idle)
                             loop.quit();
                     });
    QObject::connect(&client, &KissTcpClient::RecordingFailed, &loop, [&](const QString& text) {
        err << "morvane-cli: " << text.toStdString() << "\n";
        outcome.recorded = false;
    });
    if (options.streamCsv) {
        Write(out, options.plainCsv ? PlainCsvHeader(BeaconKind::Eps) : CsvHeader(),
              outcome.csvStream);
        QObject::connect(&client, &KissTcpClient::RecordDecoded, &loop,
                         [&](BeaconKind kind, int number) {
                             if (kind != BeaconKind::Eps)
                                 return;
                             const TelemetryRecord& record = *session.epsStore.Record(number);
                             Write(out,
                                   options.plainCsv ? PlainCsvLine(record, number, kind)
                                                    : CsvLine(record, options.locale),
                                   outcome.csvStream);
                         });
    }

    const StopSignals stopSignals;
    QTimer signalPoll;
    QObject::connect(&signalPoll, &QTimer::timeout, &client, [&] {
        if (stopSignals.Raised())
            client.Stop();
    });
    signalPoll.start(kSignalPoll);
    const QDeadlineTimer end(options.duration.value_or(std::chrono::milliseconds(0)));
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &client, [&] {
        if (end.hasExpired())
            client.Stop();
        else
            deadline.start(NextStep(end));
    });
    if (options.duration)
        deadline.start(NextStep(end));

    client.Start(options.endpoint, options.saveStream.value_or(QString()));
    if (client.CurrentState() != KissTcpClient::State::Idle)
        loop.exec();

    outcome.connected = client.EverConnected();
    outcome.failure = client.LastError();
    if (!outcome.connected && outcome.failure.isEmpty())
        outcome.failure = QStringLiteral("no connection was made before the run ended");
    outcome.counts = client.Counts();
    return outcome;
}

}  // namespace morvane
