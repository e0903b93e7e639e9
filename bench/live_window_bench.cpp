// A live pass into the window, as the operator watches it: a KISS server on loopback paces
// 20,000 frames/s into the window (offscreen, shown) through "Connect to KISS Server...", and
// each frame's time from sending to the end of the window's refresh that shows it is measured;
// then the resident set over a long stream, the stores reset every 100,000 records as a new
// load would, so that what is left is the memory apart from the records.
// Usage: live-window-bench [LATENCY_SECONDS [MEMORY_SECONDS]]
#include <cstdio>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "app/commands.h"
#include "app/dialogs.h"
#include "app/export_commands.h"
#include "app/live_commands.h"
#include "app/start_up.h"
#include "app/wiring.h"
#include "bench/loopback_kiss_server.h"
#include "sheet/main_window.h"

namespace {

using namespace morvane::bench;

class NoDialog : public morvane::OpenDialog {
  public:
    QStringList Ask(QWidget*, const QString&) override { return {}; }
};
class NoMessages : public morvane::MessageBoxes {
  public:
    void Show(QWidget*, const QString&, const QString&, QMessageBox::Icon) override {}
};
class NoExportDialog : public morvane::ExportDialog {
  public:
    std::optional<morvane::ExportRequest> Ask(QWidget*, const QString&) override { return {}; }
};
class LoopbackDialog : public morvane::ConnectDialog {
  public:
    explicit LoopbackDialog(quint16 port) : port_(port) {}
    std::optional<morvane::LiveRequest> Ask(QWidget*) override {
        return morvane::LiveRequest{{QStringLiteral("127.0.0.1"), port_}, QString()};
    }

  private:
    quint16 port_;
};

// The program's window and commands, wired as main() wires them.
struct Program {
    explicit Program(quint16 port) : connect(port) {
        morvane::StartUp(session, window, QStringLiteral("/nonexistent"));
        morvane::ConnectCommands(window, commands, live, exports);
        window.show();
    }
    morvane::DecoderSession session;
    morvane::MainWindow window{session};
    NoDialog dialog;
    NoMessages messages;
    LoopbackDialog connect;
    morvane::Commands commands{session, window, dialog, messages, QStringLiteral("/nonexistent")};
    morvane::LiveCommands live{session, window, commands, connect};
    NoExportDialog exportDialog;
    morvane::ExportCommands exports{session, window, exportDialog};
};

// Runs the event loop until the server has sent everything and the client has shown it.
void RunUntilIdle(Program& program, const std::atomic<bool>& done) {
    while (!done ||
           program.live.Client().CurrentState() == morvane::KissTcpClient::State::Connected) {
        QEventLoop().processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        if (done &&
            program.live.Client().CurrentState() != morvane::KissTcpClient::State::Connected)
            break;
    }
    program.live.Disconnect();
}

void Latency(int seconds) {
    constexpr int kRate = 20000;
    const std::vector<std::string> packets = Packets(10000);
    std::vector<std::atomic<std::int64_t>> sent(static_cast<std::size_t>(kRate) * seconds);
    std::atomic<bool> done = false;
    Server server([&](int fd) {
        PacedSend(fd, packets, kRate, seconds, &sent);
        done = true;
    });
    Program program(server.Port());
    const morvane::KissTcpClient& client = program.live.Client();
    LatencyMeter meter(sent);
    // Connected after the window's own slot: runs once the window has shown the records.
    QObject::connect(&client, &morvane::KissTcpClient::RecordsArrived,
                     [&] { meter.Shown(client.Counts().frames); });
    QElapsedTimer elapsed;
    elapsed.start();
    program.live.Connect();
    RunUntilIdle(program, done);
    const double elapsedSeconds = static_cast<double>(elapsed.nsecsElapsed()) / 1e9;
    std::printf(
        "window at %d frames/s for %d s: %d frames shown (%d EPS records), %d refreshes; frame "
        "sent to sheet showing it: mean %.1f ms, worst %.1f ms; %.0f frames/s decoded overall\n",
        kRate, seconds, meter.FramesShown(), program.session.epsStore.Count(), meter.Refreshes(),
        meter.MeanMs(), meter.WorstMs(), meter.FramesShown() / elapsedSeconds);
}

void Memory(int seconds) {
    constexpr int kRate = 20000;
    const std::vector<std::string> packets = Packets(10000);
    std::atomic<bool> done = false;
    Server server([&](int fd) {
        PacedSend(fd, packets, kRate, seconds, nullptr);
        done = true;
    });
    Program program(server.Port());
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 nextReport = 0;
    long first = -1;
    QObject::connect(&program.live.Client(), &morvane::KissTcpClient::RecordsArrived, [&] {
        if (program.session.epsStore.Count() + program.session.uhfStore.Count() >= 100000)
            program.session.ResetRecordCounts();
        if (elapsed.elapsed() >= nextReport) {
            const long resident = ResidentKiB();
            if (first < 0 && elapsed.elapsed() > 10000)
                first = resident;
            std::printf("window memory after %3lld s: %8d frames, resident %ld KiB\n",
                        static_cast<long long>(elapsed.elapsed() / 1000),
                        program.live.Client().Counts().frames, resident);
            std::fflush(stdout);
            nextReport += std::max(seconds * 100, 1000);
        }
    });
    program.live.Connect();
    RunUntilIdle(program, done);
    std::printf("window memory at the end, %d s: %d frames, resident %ld KiB (after 10 s: %ld)\n",
                seconds, program.live.Client().Counts().frames, ResidentKiB(), first);
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int latencySeconds = argc > 1 ? std::stoi(argv[1]) : 10;
    const int memorySeconds = argc > 2 ? std::stoi(argv[2]) : 60;
    Latency(latencySeconds);
    Memory(memorySeconds);
    return 0;
}
