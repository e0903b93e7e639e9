#pragma once

// A KISS server for tests, on 127.0.0.1 only, and helpers to run the event loop for a bounded
// time.
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace morvane::testing {

// What one connection is served: the bytes, in pieces of `piece` bytes (0: all at once), one
// piece per event-loop turn; then the server closes the connection, or keeps it open.
struct Serving {
    QByteArray bytes;
    qsizetype piece = 0;
    bool close = true;
};

class LoopbackServer {
  public:
    // Connection n is served servings[n], the last one for every later connection.
    explicit LoopbackServer(std::vector<Serving> servings) : servings_(std::move(servings)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(&server_);
                socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                const Serving& serving =
                    servings_[std::min<std::size_t>(connections_, servings_.size() - 1)];
                ++connections_;
                Send(socket, serving, 0);
            }
        });
    }

    quint16 Port() const { return server_.serverPort(); }
    int Connections() const { return connections_; }
    bool Listening() const { return server_.isListening(); }

  private:
    void Send(QPointer<QTcpSocket> socket, const Serving& serving, qsizetype at) {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
        if (at >= serving.bytes.size()) {
            if (serving.close)
                socket->disconnectFromHost();  // after what is still queued
            return;
        }
        const qsizetype piece = serving.piece > 0 ? serving.piece : serving.bytes.size();
        socket->write(serving.bytes.mid(at, piece));
        socket->flush();
        QTimer::singleShot(0, &server_, [this, socket, &serving, at, piece] {
            Send(socket, serving, at + piece);
        });
    }

    QTcpServer server_;
    std::vector<Serving> servings_;
    int connections_ = 0;
};

// Runs the event loop until the condition holds or the time is up; returns the condition.
inline bool RunUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    QDeadlineTimer deadline(limit);
    while (!done() && !deadline.hasExpired())
        QEventLoop().processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return done();
}

inline void RunFor(std::chrono::milliseconds time) {
    RunUntil([] { return false; }, time);
}

inline QByteArray TestData(const char* name) {
    QFile file(QStringLiteral(MORVANE_TEST_DATA "/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A port on 127.0.0.1 where nothing listens: taken, then given back.
inline quint16 RefusingPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

}  // namespace morvane::testing
