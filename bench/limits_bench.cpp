// The cost of checking limits in morvane-cli: a KISS file of 1,000,000 records (500,000 EPS and
// 500,000 UHF) decoded by morvane-cli without limits, with --limits (the check), and with
// --limits and --violations (the check and the list). The machine may be busy with other work:
// the command lines take turns, seven rounds, and each keeps its fastest run, in processor time
// (user and system) and in wall time.
// Two limits files: the example in samples/ (the synthetic values are random, so most records
// break several of its limits), and limits on all 64 channels at the 0.1 % / 0.5 % tails of the
// data, so that about one value in a hundred is out of limits.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "bench/synthetic_recordings.h"
#include "export/violations_writer.h"
#include "input/batch_load.h"
#include "input/limits_file.h"

extern char** environ;

namespace {

constexpr std::uint64_t kPackets = 1250000;  // four in five are beacons
constexpr int kRounds = 7;

struct Cost {
    double processorMs;  // user and system time of the process
    double wallMs;
};

// Runs morvane-cli (beside this program) with the arguments, its output thrown away.
Cost RunCli(const std::vector<std::string>& arguments) {
    const std::string program =
        QCoreApplication::applicationDirPath().toStdString() + "/morvane-cli";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        std::perror("morvane-cli");
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    posix_spawn_file_actions_destroy(&actions);
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return {ms(usage.ru_utime) + ms(usage.ru_stime), wall};
}

// Runs the command lines in turn, round after round; the fastest run of each.
std::vector<Cost> FastestInTurns(const std::vector<std::vector<std::string>>& commandLines) {
    std::vector<Cost> best(commandLines.size(), {1e300, 1e300});
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t i = 0; i < commandLines.size(); ++i) {
            const Cost cost = RunCli(commandLines[i]);
            best[i].processorMs = std::min(best[i].processorMs, cost.processorMs);
            best[i].wallMs = std::min(best[i].wallMs, cost.wallMs);
        }
    }
    return best;
}

double FastestMs(const std::function<void()>& run) {
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - start)
                                  .count());
    }
    return best;
}

// Limits on every channel at the tails of its values in the session.
std::string TailLimits(const morvane::DecoderSession& session) {
    std::string text = "# every channel, at the 0.1 % and 0.5 % tails of the benchmark data\n";
    for (int channel = 0; channel < morvane::kChannelCount; ++channel) {
        const morvane::RecordStore& store = session.Store(morvane::ChannelKind(channel));
        std::vector<double> values;
        values.reserve(store.Count());
        for (int n = 1; n <= store.Count(); ++n)
            values.push_back(store.Record(n)->values[channel]);
        std::sort(values.begin(), values.end());
        auto at = [&](double share) {
            return values[static_cast<std::size_t>(share * (values.size() - 1))];
        };
        char line[160];
        std::snprintf(line, sizeof line, "%d = %.17g, %.17g, %.17g, %.17g\n", channel, at(0.001),
                      at(0.005), at(0.995), at(0.999));
        text += line;
    }
    return text;
}

}  // namespace

// With a folder as argument, the recording and the tail limits are written there and kept.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path());
    const std::string recording = dir.filePath("limits-bench.kss").toStdString();
    if (!QFile::exists(QString::fromStdString(recording))) {
        std::ofstream file(recording, std::ios::binary);
        std::string chunk;
        for (std::uint64_t i = 0; i < kPackets; ++i) {
            morvane::bench::AppendKissPacket(chunk, i);
            if (chunk.size() > (1 << 20)) {
                file << chunk;
                chunk.clear();
            }
        }
        file << chunk;
    }
    morvane::DecoderSession session;
    session.ResetRecordCounts();
    morvane::SilentLoadObserver observer;
    morvane::LoadRecordings(session, {recording}, morvane::RecordingFormat::Kiss, observer);
    std::printf("recording: %d EPS and %d UHF records\n", session.epsStore.Count(),
                session.uhfStore.Count());

    const std::string tails = dir.filePath("tail-limits.ini").toStdString();
    std::ofstream(tails) << TailLimits(session);
    const struct {
        const char* name;
        std::string path;
    } limitsFiles[] = {{"limits on all 64 channels at the tails", tails},
                       {"samples/limits.ini", MORVANE_SOURCE_DIR "/samples/limits.ini"}};
    const std::string list = dir.filePath("violations.txt").toStdString();
    for (const auto& limits : limitsFiles) {
        const morvane::LimitsFileResult read = morvane::ReadLimitsFile(limits.path);
        morvane::ViolationCheck found(read.parsed.limits);
        found.CheckStores(session);
        const std::vector<Cost> cli = FastestInTurns({
            {"--kiss", recording},
            {"--kiss", "--limits", limits.path, recording},
            {"--kiss", "--limits", limits.path, "--violations", list, recording},
        });
        // In memory: the check as a second pass over the stores after the load (what checking
        // while decoding saves), and writing the list.
        const double afterLoad = FastestMs([&] {
            morvane::ViolationCheck check(read.parsed.limits,
                                          morvane::ViolationCheck::Keep::CountsOnly);
            check.CheckStores(session);
        });
        const double listing = FastestMs(
            [&] { morvane::WriteViolations(found, [](std::string_view) { return true; }); });
        std::printf("%s: %lld violations (%lld red)\n", limits.name,
                    static_cast<long long>(found.Counts().yellow + found.Counts().red),
                    static_cast<long long>(found.Counts().red));
        auto added = [&](const Cost& cost) {
            char text[96];
            std::snprintf(text, sizeof text, "%.0f ms (%+.1f %%), wall %.0f ms (%+.1f %%)",
                          cost.processorMs, (cost.processorMs / cli[0].processorMs - 1) * 100,
                          cost.wallMs, (cost.wallMs / cli[0].wallMs - 1) * 100);
            return std::string(text);
        };
        std::printf("  morvane-cli --kiss: %.0f ms processor, wall %.0f ms\n", cli[0].processorMs,
                    cli[0].wallMs);
        std::printf("  with --limits: %s\n", added(cli[1]).c_str());
        std::printf("  with --limits --violations FILE: %s\n", added(cli[2]).c_str());
        std::printf("  in memory: a check as a pass after the load %.1f ms, the list %.1f ms\n",
                    afterLoad, listing);
    }
    return 0;
}
