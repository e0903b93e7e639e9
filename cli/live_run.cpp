/*
 * Runs live decoding over a KISS TCP connection inside a local Qt event loop, which ends when the
 * client turns Idle. Optional CSV streaming places a CsvLineStream in front of any existing record
 * observer. Each EPS record is then written to standard output as it is decoded and still handed
 * on. Two timers can stop the client: one polls the stop signals every 50 ms, and the other waits
 * out --duration in steps of at most an hour. The outcome gathers the connection state, the write
 * results and the client's counts.
 */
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

// The remaining time is clamped to at least 1 ms, so a deadline that just expired still arms a
// timer whose timeout stops the client; steps are capped at an hour. Example: 90 minutes left
// gives a 60-minute step, then a 30-minute one.
std::chrono::milliseconds NextStep(const QDeadlineTimer& deadline) {
    const qint64 remaining = std::max<qint64>(deadline.remainingTime(), 1);
    return std::min(std::chrono::milliseconds(remaining), kLongestStep);
}

// Standard output takes the CSV lines until a write fails; the first failure is kept.
void Write(std::ostream& out, const QByteArray& bytes, WriteResult& stream) {
    // Skipping the call also keeps PutStandardOutput from replacing the first reason with its own
    // "an earlier write" message.
    if (stream.ok)
        stream =
            PutStandardOutput(out, {bytes.constData(), static_cast<std::size_t>(bytes.size())});
}

// Writes each EPS record's CSV line as it is decoded. It takes the session's observer place for
// its lifetime and hands every record on to the observer it found there (the limits check).
class CsvLineStream : public RecordObserver {
  public:
    // next_ is read before this object takes the observer slot, so the chain keeps whatever
    // observer was installed earlier.
    CsvLineStream(DecoderSession& session, const LiveRunOptions& options, std::ostream& out,
                  WriteResult& stream)
        : session_(session),
          next_(session.recordObserver),
          options_(options),
          out_(out),
          stream_(stream) {
        session_.recordObserver = this;
    }
    CsvLineStream(const CsvLineStream&) = delete;
    CsvLineStream& operator=(const CsvLineStream&) = delete;
    // Restores the observer found at construction, so observers layered this way must be removed
    // in reverse order.
    ~CsvLineStream() override { session_.recordObserver = next_; }

    void RecordDecoded(BeaconKind kind, int n, const TelemetryRecord& record) override {
        // Only EPS records get a line, matching the EPS header written at the start; every kind is
        // still passed on.
        if (kind == BeaconKind::Eps)
            Write(out_,
                  options_.plainCsv ? PlainCsvLine(record, n, kind)
                                    : CsvLine(record, options_.locale),
                  stream_);
        if (next_ != nullptr)
            next_->RecordDecoded(kind, n, record);
    }

  private:
    DecoderSession& session_;
    RecordObserver* next_;
    // These are references, so the options, the stream and the outcome's WriteResult must outlive
    // this object.
    const LiveRunOptions& options_;
    std::ostream& out_;
    WriteResult& stream_;
};

}  // namespace

std::optional<std::chrono::milliseconds> ParseDuration(const QString& text, QString& error) {
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || std::isnan(seconds)) {
        error = QStringLiteral("--duration takes a number of seconds, not '%1'").arg(text);
        return std::nullopt;
    }
    // !(seconds > 0) refuses zero and negatives; infinity exceeds the upper bound.
    if (!(seconds > 0) || seconds > kLongestDurationSeconds) {
        error = QStringLiteral("--duration takes seconds above 0 and up to 1000000000, not '%1'")
                    .arg(text);
        return std::nullopt;
    }
    // Rounded up so a fraction never shortens the run: 0.0001 s becomes 1 ms, and 1.5 s becomes
    // 1500 ms.
    return std::chrono::milliseconds(static_cast<qint64>(std::ceil(seconds * 1000)));
}

LiveRunOutcome RunLiveDecoding(DecoderSession& session, const LiveRunOptions& options,
                               std::ostream& out, std::ostream& err) {
    LiveRunOutcome outcome;
    // Before the client, so that it outlives every record the client decodes.
    std::optional<CsvLineStream> csvLines;
    // The header is written before the client exists, so it comes ahead of every record line.
    if (options.streamCsv) {
        Write(out, options.plainCsv ? PlainCsvHeader(BeaconKind::Eps) : CsvHeader(),
              outcome.csvStream);
        csvLines.emplace(session, options, out, outcome.csvStream);
    }
    KissTcpClient::Settings settings;
    // Without reconnection, the first disconnect leaves the client idle and ends the loop.
    settings.reconnect = false;
    KissTcpClient client(session, settings);
    QEventLoop loop;
    // Any change to Idle ends the loop, whichever stop caused it.
    QObject::connect(&client, &KissTcpClient::StateChanged, &loop,
                     [&loop](KissTcpClient::State state) {
                         if (state == KissTcpClient::State::Idle)
                             loop.quit();
                     });
    // A recording failure is told at once but does not stop decoding; it only marks the outcome.
    QObject::connect(&client, &KissTcpClient::RecordingFailed, &loop, [&](const QString& text) {
        err << "morvane-cli: " << text.toStdString() << "\n";
        outcome.recorded = false;
    });

    const StopSignals stopSignals;
    QTimer signalPoll;
    QObject::connect(&signalPoll, &QTimer::timeout, &client, [&] {
        if (stopSignals.Raised())
            client.Stop();
    });
    signalPoll.start(kSignalPoll);
    // Without --duration this deadline is built from 0 ms but never armed, so it stops nothing.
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
    // If Start already left the client Idle, no later change to Idle would quit the loop, so exec
    // is skipped.
    if (client.CurrentState() != KissTcpClient::State::Idle)
        loop.exec();

    outcome.connected = client.EverConnected();
    outcome.failure = client.LastError();
    // A run that ended before any connection, with no error from the client, still gets a reason.
    if (!outcome.connected && outcome.failure.isEmpty())
        outcome.failure = QStringLiteral("no connection was made before the run ended");
    outcome.counts = client.Counts();
    return outcome;
}

}  // namespace morvane
