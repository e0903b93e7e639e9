#pragma once

// A one-client KISS server on 127.0.0.1 for the live benchmarks, sending synthetic packets as
// fast as it can or paced, in a thread of its own.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <QtGlobal>

#include "bench/resident_memory.h"
#include "bench/synthetic_recordings.h"

namespace morvane::bench {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Each packet's KISS bytes (a timestamp frame and the data frame), for sending one at a time.
inline std::vector<std::string> Packets(std::size_t count) {
    std::vector<std::string> packets(count);
    for (std::size_t i = 0; i < count; ++i)
        morvane::bench::AppendKissPacket(packets[i], i);
    return packets;
}

// A one-client KISS server on 127.0.0.1. send(fd) runs in the server's thread once a client has
// connected; the connection is closed after it.
class Server {
  public:
    template <typename Send>
    explicit Server(Send send) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, send] {
            const int client = ::accept(listener_, nullptr, nullptr);
            send(client);
            ::close(client);
        });
    }
    ~Server() {
        thread_.join();
        ::close(listener_);
    }
    quint16 Port() const { return port_; }

  private:
    int listener_ = -1;
    quint16 port_ = 0;
    std::thread thread_;
};

inline void SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

// Sends packets at `rate` per second for `seconds`, in 1 ms batches; sent[i] gets the time the
// batch holding packet i went out, when given.
inline void PacedSend(int fd, const std::vector<std::string>& packets, int rate, int seconds,
                      std::vector<std::atomic<std::int64_t>>* sent) {
    const std::size_t total = static_cast<std::size_t>(rate) * static_cast<std::size_t>(seconds);
    const auto start = Clock::now();
    std::string batch;
    std::size_t next = 0;
    while (next < total) {
        const auto now = Clock::now();
        const auto due =
            static_cast<std::size_t>(std::chrono::duration<double>(now - start).count() * rate);
        batch.clear();
        const std::size_t first = next;
        for (; next < std::min(due, total); ++next)
            batch += packets[next % packets.size()];
        if (sent != nullptr) {
            for (std::size_t i = first; i < next; ++i)
                (*sent)[i] = now.time_since_epoch().count();
        }
        SendAll(fd, batch.data(), batch.size());
        std::this_thread::sleep_until(now + 1ms);
    }
}

// Each frame's time from its sending (sent[i], filled by PacedSend) to a moment it is shown:
// Shown(frames) is called with the count of frames shown so far.
class LatencyMeter {
  public:
    explicit LatencyMeter(const std::vector<std::atomic<std::int64_t>>& sent) : sent_(sent) {}
    void Shown(int frames) {
        const std::int64_t now = Clock::now().time_since_epoch().count();
        ++refreshes_;
        for (int i = shown_; i < frames; ++i) {
            const std::int64_t latency = now - sent_[static_cast<std::size_t>(i)];
            worst_ = std::max(worst_, latency);
            total_ += static_cast<double>(latency);
        }
        shown_ = frames;
    }
    int FramesShown() const { return shown_; }
    int Refreshes() const { return refreshes_; }
    double MeanMs() const { return total_ / std::max(shown_, 1) / 1e6; }
    double WorstMs() const { return static_cast<double>(worst_) / 1e6; }

  private:
    const std::vector<std::atomic<std::int64_t>>& sent_;
    int shown_ = 0;
    int refreshes_ = 0;
    std::int64_t worst_ = 0;
    double total_ = 0;
};

}  // namespace morvane::bench
