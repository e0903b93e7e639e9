// Writes the benchmark recordings: a text dump and a KISS file of about the given sizes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/synthetic_recordings.h"

namespace {

// Fills the file with packets numbered from 0, flushing the buffer each time it passes 1 MiB.
// Since written grows only at a flush, the file can end up nearly 1 MiB over bytes. Returns false
// when opening or closing fails or fewer bytes were written.
bool WriteUntil(const char* path, std::size_t bytes, void (*append)(std::string&, std::uint64_t)) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    std::string chunk;
    std::size_t written = 0;
    for (std::uint64_t index = 0; written < bytes; ++index) {
        append(chunk, index);
        if (chunk.size() > (1 << 20)) {
            written += std::fwrite(chunk.data(), 1, chunk.size(), file);
            chunk.clear();
        }
    }
    written += std::fwrite(chunk.data(), 1, chunk.size(), file);
    return std::fclose(file) == 0 && written >= bytes;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-bench-data TEXT_DUMP_PATH KISS_PATH\n");
        return 2;
    }
    // Writes about 100 MiB of text dump, then 50 MiB of KISS; && skips the KISS file when the text
    // dump fails.
    const bool ok = WriteUntil(argv[1], 100u << 20, morvane::bench::AppendTextPacket) &&
                    WriteUntil(argv[2], 50u << 20, morvane::bench::AppendKissPacket);
    if (!ok)
        std::perror("make-bench-data");
    return ok ? 0 : 1;
}
