// SatNOGS DB exports against KISS files of the same frames: load time and peak memory.
//   satnogs-bench make FOLDER [FRAMES]   writes FOLDER/frames.csv and FOLDER/frames.kss: FRAMES
//                                        frames (default 1,000,000), a third of them copies of
//                                        another frame heard by a second station 1..25 s later,
//                                        all shuffled; the KISS file holds the same frames in the
//                                        same order, each after a timestamp frame
//   satnogs-bench load kiss|satnogs|satnogs-no-merge FILE
//                                        loads the file as morvane-cli does and prints the time,
//                                        the peak resident memory and the counts
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/synthetic_recordings.h"
#include "core/utc_time.h"
#include "input/batch_load.h"
#include "input/satnogs_reader.h"

namespace {

using morvane::bench::SyntheticPacket;

struct Copy {
    std::uint64_t transmission;
    std::int64_t ms;
};

bool Make(const std::string& folder, std::uint64_t frames) {
    const std::uint64_t transmissions = frames - frames / 3;
    std::vector<Copy> copies;
    copies.reserve(frames);
    constexpr std::int64_t kStartMs = 1795858873000;  // 2026-11-28
    for (std::uint64_t t = 0; t < transmissions; ++t)
        copies.push_back({t, kStartMs + static_cast<std::int64_t>(t) * 7000});
    std::mt19937_64 random(2026);
    while (copies.size() < frames) {
        const std::uint64_t t = random() % transmissions;
        copies.push_back({t, kStartMs + static_cast<std::int64_t>(t) * 7000 +
                                 1000 * static_cast<std::int64_t>(1 + random() % 25)});
    }
    std::shuffle(copies.begin(), copies.end(), random);

    std::FILE* csv = std::fopen((folder + "/frames.csv").c_str(), "wb");
    std::FILE* kiss = std::fopen((folder + "/frames.kss").c_str(), "wb");
    if (csv == nullptr || kiss == nullptr)
        return false;
    static const char* hex = "0123456789abcdef";
    std::string csvText, kissBytes;
    for (const Copy& copy : copies) {
        const std::vector<std::uint8_t> packet = SyntheticPacket(copy.transmission);
        char time[19];
        morvane::FormatReceptionTime(copy.ms * 1000, time);
        csvText.append(time, sizeof time);
        csvText += '|';
        for (std::uint8_t b : packet) {
            csvText += hex[b >> 4];
            csvText += hex[b & 15];
        }
        csvText += '\n';
        morvane::testing::AppendKissPacket(kissBytes, static_cast<std::uint64_t>(copy.ms), packet);
        if (csvText.size() > (1 << 20)) {
            std::fwrite(csvText.data(), 1, csvText.size(), csv);
            std::fwrite(kissBytes.data(), 1, kissBytes.size(), kiss);
            csvText.clear();
            kissBytes.clear();
        }
    }
    std::fwrite(csvText.data(), 1, csvText.size(), csv);
    std::fwrite(kissBytes.data(), 1, kissBytes.size(), kiss);
    return std::fclose(csv) == 0 && std::fclose(kiss) == 0;
}

int Load(const std::string& mode, const std::string& path) {
    morvane::DecoderSession session;
    session.ResetRecordCounts();
    morvane::SilentLoadObserver observer;
    morvane::StationRecordingReader kissReader(morvane::RecordingFormat::Kiss);
    morvane::MergeSettings settings;
    settings.merge = mode == "satnogs";
    morvane::SatnogsReader satnogsReader(settings);
    morvane::RecordingReader& reader =
        mode == "kiss" ? static_cast<morvane::RecordingReader&>(kissReader) : satnogsReader;
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    const morvane::LoadOutcome outcome = morvane::LoadRecordings(session, {path}, reader, observer);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto cpu = [](const rusage& u) {
        return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    };
    // The processor time beside the wall time: other work on the machine stretches the latter.
    std::printf(
        "%-16s %7.3f s (CPU %6.3f s)  peak RSS %7.1f MB  EPS %d  UHF %d  dropped %d  "
        "merged %d%s\n",
        mode.c_str(), seconds, cpu(usage) - cpu(before),
        static_cast<double>(usage.ru_maxrss) / 1024, session.epsStore.Count(),
        session.uhfStore.Count(), outcome.framesDropped, outcome.copiesMerged,
        outcome.failure ? "  FAILED" : "");
    return outcome.failure ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc >= 3 && std::strcmp(argv[1], "make") == 0) {
        const std::uint64_t frames = argc > 3 ? std::stoull(argv[3]) : 1000000;
        return Make(argv[2], frames) ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "load") == 0)
        return Load(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: satnogs-bench make FOLDER [FRAMES]\n"
                 "       satnogs-bench load kiss|satnogs|satnogs-no-merge FILE\n");
    return 2;
}
