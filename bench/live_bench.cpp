// The live client against a KISS server on loopback, in a thread of its own:
//   1. throughput: frames decoded per second with the server sending as fast as it can;
//   2. latency: at a paced 20,000 frames/s, the time from a frame's sending to the first
//      RecordsArrived (the window's redraw signal) after it;
//   3. memory: the resident set over a long paced stream, the stores' counts reset every 100,000
//      records as a new load would, so that what is left is the memory apart from the records.
// Usage: live-bench [THROUGHPUT_FRAMES [LATENCY_SECONDS [MEMORY_SECONDS]]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "bench/loopback_kiss_server.h"
#include "live/kiss_tcp_client.h"

namespace {

using namespace morvane::bench;

// Runs the client until the session ends (the server closes the connection).
void RunSession(morvane::KissTcpClient& client, quint16 port) {
    QEventLoop loop;
    QObject::connect(&client, &morvane::KissTcpClient::StateChanged, &loop,
                     [&loop](morvane::KissTcpClient::State state) {
                         if (state == morvane::KissTcpClient::State::Idle)
                             loop.quit();
                     });
    client.Start({QStringLiteral("127.0.0.1"), port});
    loop.exec();
}

morvane::KissTcpClient::Settings NoReconnect() {
    morvane::KissTcpClient::Settings settings;
    settings.reconnect = false;
    return settings;
}

void Throughput(std::size_t frames) {
    const std::vector<std::string> packets = Packets(10000);
    std::string block;
    for (const std::string& packet : packets)
        block += packet;
    Server server([&](int fd) {
        for (std::size_t sent = 0; sent < frames; sent += packets.size())
            SendAll(fd, block.data(), block.size());
    });
    morvane::DecoderSession session;
    morvane::KissTcpClient client(session, NoReconnect());
    QElapsedTimer elapsed;
    elapsed.start();
    RunSession(client, server.Port());
    const double seconds = static_cast<double>(elapsed.nsecsElapsed()) / 1e9;
    const morvane::LiveCounts& counts = client.Counts();
    std::printf(
        "throughput: %d frames (%lld bytes) in %.2f s: %.0f frames/s, %.1f MB/s; %d EPS, "
        "%d UHF, %d dropped\n",
        counts.frames, static_cast<long long>(counts.bytes), seconds, counts.frames / seconds,
        static_cast<double>(counts.bytes) / seconds / 1e6, counts.epsRecords, counts.uhfRecords,
        counts.framesDropped);
}

void Latency(int seconds) {
    constexpr int kRate = 20000;
    const std::vector<std::string> packets = Packets(10000);
    std::vector<std::atomic<std::int64_t>> sent(static_cast<std::size_t>(kRate) * seconds);
    Server server([&](int fd) { PacedSend(fd, packets, kRate, seconds, &sent); });
    morvane::DecoderSession session;
    morvane::KissTcpClient client(session, NoReconnect());
    LatencyMeter meter(sent);
    QObject::connect(&client, &morvane::KissTcpClient::RecordsArrived,
                     [&] { meter.Shown(client.Counts().frames); });
    RunSession(client, server.Port());
    std::printf(
        "latency at %d frames/s for %d s: %d frames, %d redraws; frame sent to redraw "
        "signal: mean %.1f ms, worst %.1f ms\n",
        kRate, seconds, meter.FramesShown(), meter.Refreshes(), meter.MeanMs(), meter.WorstMs());
}

void Memory(int seconds) {
    constexpr int kRate = 20000;
    const std::vector<std::string> packets = Packets(10000);
    Server server([&](int fd) { PacedSend(fd, packets, kRate, seconds, nullptr); });
    morvane::DecoderSession session;
    morvane::KissTcpClient client(session, NoReconnect());
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 nextReport = 0;
    QObject::connect(&client, &morvane::KissTcpClient::RecordsArrived, [&] {
        if (session.epsStore.Count() + session.uhfStore.Count() >= 100000)
            session.ResetRecordCounts();
        if (elapsed.elapsed() >= nextReport) {
            std::printf("memory after %3lld s: %7d frames, resident %ld KiB\n",
                        static_cast<long long>(elapsed.elapsed() / 1000), client.Counts().frames,
                        ResidentKiB());
            std::fflush(stdout);
            nextReport += std::max(seconds * 100, 1000);
        }
    });
    RunSession(client, server.Port());
    std::printf("memory at the end, %d s: %d frames, resident %ld KiB\n", seconds,
                client.Counts().frames, ResidentKiB());
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const std::size_t frames = argc > 1 ? std::stoul(argv[1]) : 500000;
    const int latencySeconds = argc > 2 ? std::stoi(argv[2]) : 5;
    const int memorySeconds = argc > 3 ? std::stoi(argv[3]) : 60;
    Throughput(frames);
    Latency(latencySeconds);
    Memory(memorySeconds);
    return 0;
}
