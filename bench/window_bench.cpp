// Window speed: the cost of selecting a channel at 1,000 and at 100,000 EPS records, and a load
// of 1,000 small files through the window's load path (status line, yield, refresh after every
// file), timed per file, beside morvane-cli on the same files.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/synthetic_recordings.h"
#include "core/beacon_decoders.h"
#include "input/batch_load.h"
#include "sheet/history_chart.h"
#include "sheet/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Resets the counts and dispatches count 113-byte frames under one timestamp. Byte 38 varies as
// i*7 and wraps every 256 frames; bytes 90 and 92 stay 8, as in record_memory.cpp.
void AppendEpsRecords(morvane::DecoderSession& session, int count) {
    session.ResetRecordCounts();
    session.frameLength = 113;
    session.currentTimestamp.Assign("2026-11-28 09:41:13");
    for (int i = 0; i < count; ++i) {
        session.frame[38] = static_cast<unsigned char>(i * 7);
        session.frame[90] = session.frame[92] = 8;
        morvane::DispatchFrame(session);
    }
}

// Median time of selecting alternate channels, each drawn on screen.
double SelectionMs(int records) {
    morvane::DecoderSession session;
    AppendEpsRecords(session, records);
    morvane::MainWindow window(session);
    window.show();
    window.RefreshAfterLoad();
    std::vector<double> times;
    for (int i = 0; i < 40; ++i) {
        const auto start = Clock::now();
        // Alternating between 23 and 30 makes every selection a change, and repaint() paints at
        // once, so each sample includes drawing the chart.
        window.SelectChannel(i % 2 == 0 ? 23 : 30);
        window.Chart()->repaint();
        times.push_back(Milliseconds(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    // With 40 sorted samples this takes index 20, the upper of the two middle ones.
    return times[times.size() / 2];
}

// Times each file from BeforeFile to AfterFile. That span covers the status line, the pending
// events, the file's decoding and the window's refresh.
class TimedWindowObserver : public morvane::LoadObserver {
  public:
    explicit TimedWindowObserver(morvane::MainWindow& window) : window_(window) {}
    void BeforeFile(const std::string& path) override {
        start_ = Clock::now();
        window_.SetStatusText(QString::fromStdString(path));
        // Handles pending events, the status text's repaint among them, before the file is read.
        QCoreApplication::processEvents();
    }
    void AfterFile(const std::string&) override {
        window_.RefreshAfterLoad();
        perFile.push_back(Milliseconds(Clock::now() - start_));
    }
    std::vector<double> perFile;

  private:
    morvane::MainWindow& window_;
    Clock::time_point start_;
};

// Mean of v over [from, to); needs from < to <= v.size().
double Mean(const std::vector<double>& v, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += v[i];
    return sum / static_cast<double>(to - from);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Must be set before QApplication exists, so the window needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const double small = SelectionMs(1000);
    const double large = SelectionMs(100000);
    std::printf("select a channel: %.3f ms at 1,000 EPS records, %.3f ms at 100,000 (%.1fx)\n",
                small, large, large / small);

    QTemporaryDir dir;
    std::vector<std::string> paths;
    for (int f = 0; f < 1000; ++f) {
        std::string text;
        for (int b = 0; b < 10; ++b)
            morvane::bench::AppendTextPacket(text, f * 5 * 10 + b * 5);
        // Four-digit numbers make the sorted path order equal the creation order, so morvane-cli,
        // which sorts its FILEs, reads them in the same order as the window.
        const QString path = dir.filePath(QStringLiteral("pass-%1.txt").arg(f, 4, 10, QChar('0')));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text.data(), static_cast<qint64>(text.size()));
        paths.push_back(path.toStdString());
    }

    morvane::DecoderSession session;
    morvane::MainWindow window(session);
    window.show();
    session.ResetRecordCounts();
    TimedWindowObserver observer(window);
    const auto start = Clock::now();
    morvane::LoadRecordings(session, paths, morvane::RecordingFormat::TextDump, observer);
    const double windowMs = Milliseconds(Clock::now() - start);
    // Needs one entry per file, 1,000 here; the ratio shows whether a file's cost grows with the
    // records already loaded.
    const double first = Mean(observer.perFile, 0, 100);
    const double last = Mean(observer.perFile, 900, 1000);
    std::printf("load of 1,000 files (%d EPS, %d UHF records) through the window: %.0f ms\n",
                session.epsStore.Count(), session.uhfStore.Count(), windowMs);
    std::printf("  per file: %.3f ms over the first 100 files, %.3f ms over the last 100 (%.2fx)\n",
                first, last, last / first);

    QStringList arguments;
    for (const std::string& path : paths)
        arguments << QString::fromStdString(path);
    QElapsedTimer cliTimer;
    cliTimer.start();
    QProcess cli;
    // Expects morvane-cli beside this program and waits with no timeout; its standard error
    // carries the summary printed below.
    cli.start(QCoreApplication::applicationDirPath() + QStringLiteral("/morvane-cli"), arguments);
    cli.waitForFinished(-1);
    std::printf("the same files with morvane-cli: %lld ms (%s)\n",
                static_cast<long long>(cliTimer.elapsed()),
                cli.readAllStandardError().trimmed().constData());
    return 0;
}
