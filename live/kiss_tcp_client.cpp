/*
 * Keeps a live TCP connection to a KISS source. Bytes it receives go through KissRecordFeed into a
 * KissDecoder that fills the session, and they can also be recorded raw to a file. The state
 * (Idle, Connecting, Connected, Waiting) decides what each socket signal may do, and
 * closingSocket_ makes the socket handlers ignore signals raised while the socket is being
 * aborted. Three single-shot timers bound a connect attempt, space the reconnects, and throttle
 * refreshes so that RecordsArrived goes out at most once per refresh interval. Start creates
 * decoder_ and feed_, which every later step uses.
 */
#include "live/kiss_tcp_client.h"

namespace morvane {

KissTcpClient::KissTcpClient(DecoderSession& session, QObject* parent)
    : KissTcpClient(session, Settings{}, parent) {}

KissTcpClient::KissTcpClient(DecoderSession& session, Settings settings, QObject* parent)
    : QObject(parent), session_(session), settings_(std::move(settings)) {
    retryTimer_.setSingleShot(true);
    connectTimer_.setSingleShot(true);
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setTimerType(Qt::PreciseTimer);  // the redraw bound is a promise to the window
    connect(&retryTimer_, &QTimer::timeout, this, &KissTcpClient::Connect);
    connect(&connectTimer_, &QTimer::timeout, this, &KissTcpClient::OnConnectTimeout);
    // A refresh asked for while the timer ran is carried out when the timer expires; otherwise the
    // timer just lapses and the next frame refreshes at once.
    connect(&refreshTimer_, &QTimer::timeout, this, [this] {
        if (refreshPending_)
            Refresh();
    });
    connect(&socket_, &QTcpSocket::connected, this, &KissTcpClient::OnConnected);
    connect(&socket_, &QTcpSocket::readyRead, this, &KissTcpClient::OnReadyRead);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &KissTcpClient::OnSocketError);
    // A disconnect is routed to the error handler, so a peer closing the connection takes the same
    // path as an error.
    connect(&socket_, &QTcpSocket::disconnected, this, &KissTcpClient::OnSocketError);
}

KissTcpClient::~KissTcpClient() {
    // No signals to a caller that may be half destroyed.
    blockSignals(true);
    Stop();
}

void KissTcpClient::Start(const LiveEndpoint& endpoint, const QString& recordPath,
                          bool makeFolder) {
    // Any earlier connection is ended first and all per-connection state is reset, so a restart
    // begins with new counts, a new decoder and a new feed.
    Stop();
    endpoint_ = endpoint;
    recordPath_ = recordPath;
    makeRecordFolder_ = makeFolder;
    recordOpened_ = false;
    recordingProblem_.clear();
    counts_ = {};
    lastError_.clear();
    everConnected_ = false;
    decoder_ = std::make_unique<KissDecoder>(session_);
    decoder_->StampArrivals(settings_.clock);
    // The feed hands each piece of raw bytes to Record, which writes them only while the recorder
    // is open.
    feed_ = std::make_unique<KissRecordFeed>(
        *decoder_, [this](std::span<const std::uint8_t> bytes) { Record(bytes); });
    Connect();
}

void KissTcpClient::Stop() {
    retryTimer_.stop();
    connectTimer_.stop();
    if (state_ == State::Idle)
        return;
    if (state_ == State::Connected)
        OnReadyRead();  // what has arrived is kept
    CloseSocket();
    recorder_.Close();
    refreshTimer_.stop();
    // A final refresh, whether or not one is pending, so the window shows everything fed before
    // the stop.
    Refresh();
    // The final status depends on whether any attempt since Start connected, not only the last
    // attempt.
    SetState(State::Idle, everConnected_ ? DisconnectedStatus(Endpoint(), counts_)
                                         : NeverConnectedStatus(Endpoint(), lastError_));
}

void KissTcpClient::CloseSocket() {
    // While the flag is set, the handlers ignore any signals that abort raises.
    closingSocket_ = true;
    socket_.abort();
    closingSocket_ = false;
    feed_->Interrupt();
    // Counts are synced after the interrupt, so the status built next includes its effect.
    SyncCounts();
}

void KissTcpClient::SyncCounts() {
    const KissCounts& decoded = decoder_->Counts();
    counts_.frames = decoded.frames;
    counts_.epsRecords = decoded.epsRecords;
    counts_.uhfRecords = decoded.uhfRecords;
    counts_.framesDropped = decoded.framesDropped;
}

void KissTcpClient::Connect() {
    // The old socket is aborted without its signals reaching the handlers. The connect timer
    // bounds the new attempt even if the socket never reports a failure.
    closingSocket_ = true;
    socket_.abort();
    closingSocket_ = false;
    SetState(State::Connecting, ConnectingStatus(Endpoint()));
    connectTimer_.start(settings_.connectTimeout);
    socket_.connectToHost(endpoint_.host, endpoint_.port);
}

void KissTcpClient::OnConnected() {
    // A connected signal that arrives after a timeout or a stop is ignored.
    if (closingSocket_ || state_ != State::Connecting)
        return;
    connectTimer_.stop();
    everConnected_ = true;
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    SetState(State::Connected, ConnectedStatus(Endpoint(), counts_));
}

void KissTcpClient::OnReadyRead() {
    if (closingSocket_ || state_ != State::Connected)
        return;
    // More data can arrive while a block is handled, so the loop drains until none is left.
    while (socket_.bytesAvailable() > 0) {
        const QByteArray data = socket_.readAll();
        if (data.isEmpty())
            break;
        // The record file is opened at the first bytes, at most once per Start, because the flag
        // is set before the attempt; if opening fails, recording stops but reading goes on.
        if (!recordOpened_ && !recordPath_.isEmpty()) {
            recordOpened_ = true;
            QString reason;
            if (!recorder_.Open(recordPath_, makeRecordFolder_, reason))
                RecordingStopped(reason);
        }
        counts_.bytes += data.size();
        // The frame count before feeding is compared with the count after, so a refresh is
        // scheduled only when the bytes completed a frame.
        const int frames = counts_.frames;
        feed_->Feed({reinterpret_cast<const std::uint8_t*>(data.constData()),
                     static_cast<std::size_t>(data.size())});
        SyncCounts();
        if (counts_.frames != frames)
            ScheduleRefresh();
    }
}

void KissTcpClient::Record(std::span<const std::uint8_t> bytes) {
    if (!recorder_.IsOpen())
        return;
    QString reason;
    if (!recorder_.Append(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qint64>(bytes.size()), reason))
        RecordingStopped(reason);
}

void KissTcpClient::RecordingStopped(const QString& reason) {
    recorder_.Close();
    // The problem is appended to the last base status and stays on every later status until the
    // next Start clears it.
    recordingProblem_ = NotRecordingText(recordPath_, reason);
    UpdateStatus(baseStatus_);
    emit RecordingFailed(recordingProblem_);
}

void KissTcpClient::OnSocketError() {
    if (closingSocket_)
        return;
    if (state_ == State::Connecting) {
        // A disconnect without an error while connecting is the lookup or connect giving up.
        if (socket_.error() == QAbstractSocket::UnknownSocketError)
            return;
        EndConnection(socket_.errorString(), false);
    } else if (state_ == State::Connected) {
        OnReadyRead();  // the last bytes before the peer closed
        // An UnknownSocketError after connecting marks a plain close by the peer, which is
        // reported with a fixed text.
        const QString reason = socket_.error() == QAbstractSocket::UnknownSocketError
                                   ? QStringLiteral("The remote host closed the connection")
                                   : socket_.errorString();
        EndConnection(reason, true);
    }
}

void KissTcpClient::OnConnectTimeout() {
    if (state_ == State::Connecting)
        EndConnection(QStringLiteral("Connection timed out"), false);
}

void KissTcpClient::EndConnection(const QString& reason, bool wasConnected) {
    connectTimer_.stop();
    lastError_ = reason;
    CloseSocket();
    // The status builders get the retry delay only when a reconnect follows; otherwise they get
    // none.
    const std::optional<std::chrono::milliseconds> retry =
        settings_.reconnect ? std::optional(settings_.retryDelay) : std::nullopt;
    // Recording carries on into the same file across reconnects and is closed only when no
    // reconnect follows.
    if (!settings_.reconnect)
        recorder_.Close();
    refreshTimer_.stop();
    // A refresh held back by the timer is done now, so the last frames are shown before the status
    // changes.
    if (refreshPending_)
        Refresh();
    const QString status = wasConnected ? LostStatus(Endpoint(), reason, retry)
                                        : CannotConnectStatus(Endpoint(), reason, retry);
    SetState(settings_.reconnect ? State::Waiting : State::Idle, status);
    if (settings_.reconnect)
        retryTimer_.start(settings_.retryDelay);
}

void KissTcpClient::ScheduleRefresh() {
    refreshPending_ = true;
    // The first frame after a quiet spell refreshes at once, while frames inside the interval only
    // mark one as pending. With a 100 ms interval, frames at 0, 30 and 60 ms give refreshes at 0
    // and 100 ms.
    if (!refreshTimer_.isActive())
        Refresh();
}

void KissTcpClient::Refresh() {
    refreshPending_ = false;
    // The timer restarts on every refresh, opening a new interval in which later frames wait.
    refreshTimer_.start(settings_.refreshInterval);
    if (state_ == State::Connected)
        UpdateStatus(ConnectedStatus(Endpoint(), counts_));
    emit RecordsArrived();
}

void KissTcpClient::SetState(State state, const QString& status) {
    const bool changed = state != state_;
    state_ = state;
    UpdateStatus(status);
    if (changed)
        emit StateChanged(state);
}

void KissTcpClient::UpdateStatus(const QString& status) {
    baseStatus_ = status;
    const QString shown = WithRecordingProblem(status, recordingProblem_);
    // A status equal to the one already shown emits nothing.
    if (shown == status_)
        return;
    status_ = shown;
    emit StatusChanged(shown);
}

}  // namespace morvane
