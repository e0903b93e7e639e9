#pragma once

#include <chrono>
#include <memory>

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include "core/decoder_session.h"
#include "input/kiss_reader.h"
#include "input/kiss_record_feed.h"
#include "live/live_status.h"
#include "live/stream_recorder.h"

namespace morvane {

// A KISS-over-TCP client for a live pass: connects to a KISS server (gr-satellites'
// --kiss_server, Direwolf, soundmodems), decodes every frame into the session's stores as it
// arrives, and appends every byte received to an optional record file, which read later as a KISS
// file gives the same records and times: where a packet came without a timestamp frame, a
// timestamp frame of its arrival time goes before it in the file. It only connects where it is
// told; it listens nowhere.
//
// Lifetime of a session: Start() connects; the record file is opened (created) when the first
// byte arrives, so a connect that brings nothing leaves no file. After a failed connect or a
// drop it tries again every retryDelay until Stop() (unless reconnect is off, as on the command
// line, where the session then ends by itself). A frame cut by a drop is discarded and counted
// as dropped. The caller prepares the session's stores (an open command's reset) before Start.
//
// For a window: StatusChanged and RecordsArrived come at most once per refreshInterval however
// fast frames arrive, so redrawing on them keeps up. Callers that stream each record out are told
// of it by the session's record observer, as it is decoded.
class KissTcpClient : public QObject {
    Q_OBJECT

  public:
    enum class State {
        Idle,        // no session (before Start, after Stop, or ended without reconnect)
        Connecting,  // connecting or looking the host up
        Connected,
        Waiting,  // a connect failed or the connection dropped: trying again after retryDelay
    };
    Q_ENUM(State)

    struct Settings {
        std::chrono::milliseconds retryDelay{5000};
        std::chrono::milliseconds connectTimeout{10000};
        std::chrono::milliseconds refreshInterval{100};
        // Off: a failed connect or a drop ends the session (state Idle) instead of retrying.
        bool reconnect = true;
        // Arrival times of packets that come without a timestamp frame.
        KissDecoder::Clock clock = [] { return std::chrono::system_clock::now(); };
    };

    explicit KissTcpClient(DecoderSession& session, QObject* parent = nullptr);
    KissTcpClient(DecoderSession& session, Settings settings, QObject* parent = nullptr);
    ~KissTcpClient() override;

    // Starts a session (ending any running one): counts from zero, then connects. Bytes received
    // go to the record file when a path is given, its folder made first when makeFolder is set;
    // if it cannot be opened or written, RecordingFailed tells why, the status line keeps
    // saying so, and decoding goes on without it.
    void Start(const LiveEndpoint& endpoint, const QString& recordPath = {},
               bool makeFolder = false);
    // Ends the session: what has arrived is decoded, a frame being received is discarded, the
    // connection and the record file are closed, and no retry follows.
    void Stop();

    State CurrentState() const { return state_; }
    QString Endpoint() const { return EndpointText(endpoint_); }
    QString StatusText() const { return status_; }
    // Why the record file takes nothing ("not recording: ..."), empty while there is no problem.
    QString RecordingProblem() const { return recordingProblem_; }
    const LiveCounts& Counts() const { return counts_; }
    // The reason of the last failed connect or drop, empty while there was none.
    QString LastError() const { return lastError_; }
    // Whether a connection was made in this session.
    bool EverConnected() const { return everConnected_; }
    // Whether received bytes go to the record file.
    bool Recording() const { return recorder_.IsOpen(); }
    QString RecordPath() const { return recordPath_; }
    // Bytes the decoder holds for a frame being received; bounded by one frame. (The record
    // file's side holds that frame's raw bytes until it ends, at most twice as many.)
    std::size_t HeldBytes() const { return decoder_ ? decoder_->HeldBytes() : 0; }

  signals:
    void StateChanged(morvane::KissTcpClient::State state);
    // The status line's text: on every state change and, while connected, as counts change
    // (throttled like RecordsArrived).
    void StatusChanged(const QString& text);
    // New records are in the stores, or the counts changed: at most once per refreshInterval,
    // and once more after the last change.
    void RecordsArrived();
    // The record file could not be opened or written: decoding goes on, nothing is recorded.
    void RecordingFailed(const QString& text);

  private:
    void Connect();
    void OnConnected();
    void OnReadyRead();
    void Record(std::span<const std::uint8_t> bytes);
    void RecordingStopped(const QString& reason);
    void OnSocketError();
    void OnConnectTimeout();
    void CloseSocket();
    void SyncCounts();
    void EndConnection(const QString& reason, bool wasConnected);
    void Refresh();
    void ScheduleRefresh();
    void SetState(State state, const QString& status);
    void UpdateStatus(const QString& status);

    DecoderSession& session_;
    Settings settings_;
    QTcpSocket socket_;
    QTimer retryTimer_;
    QTimer connectTimer_;
    QTimer refreshTimer_;
    std::unique_ptr<KissDecoder> decoder_;
    std::unique_ptr<KissRecordFeed> feed_;
    StreamRecorder recorder_;
    LiveEndpoint endpoint_;
    QString recordPath_;
    bool makeRecordFolder_ = false;
    bool recordOpened_ = false;  // the record file was opened (or tried) in this session
    QString recordingProblem_;
    LiveCounts counts_;
    State state_ = State::Idle;
    QString status_;
    QString baseStatus_;  // status_ without the recording problem
    QString lastError_;
    bool everConnected_ = false;
    bool refreshPending_ = false;
    bool closingSocket_ = false;  // the socket's signals while it is closed are no news
};

}  // namespace morvane
