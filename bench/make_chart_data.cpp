// Writes a text dump of COUNT EPS beacons of the chart's long history (see chart_history.h), to
// look at the window with 1, 3, 100 or a million records: make-chart-data COUNT PATH [--unreadable]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/chart_history.h"

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-chart-data COUNT PATH [--unreadable]\n");
        return 2;
    }
    const auto count = std::strtoull(argv[1], nullptr, 10);
    const bool unreadable = argc > 3 && std::strcmp(argv[3], "--unreadable") == 0;
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    morvane::DecoderSession session;
    std::string chunk;
    for (std::uint64_t i = 0; i < count; ++i) {
        morvane::bench::AppendChartTextPacket(chunk, session, i, unreadable);
        if (chunk.size() > (1 << 20)) {
            std::fwrite(chunk.data(), 1, chunk.size(), file);
            chunk.clear();
        }
    }
    std::fwrite(chunk.data(), 1, chunk.size(), file);
    return std::fclose(file) == 0 ? 0 : 1;
}
