// Throughput of the readers and the CSV writer on synthetic recordings held in memory.
#include <benchmark/benchmark.h>

#include <QLocale>

#include "bench/synthetic_recordings.h"
#include "export/csv_writer.h"
#include "input/kiss_reader.h"
#include "input/text_dump_reader.h"

namespace {

constexpr std::uint64_t kPackets = 20000;

void BM_TextDump(benchmark::State& state) {
    std::string text;
    for (std::uint64_t i = 0; i < kPackets; ++i)
        morvane::bench::AppendTextPacket(text, i);
    for (auto _ : state) {
        // A fresh session each iteration keeps the stores empty at the start, so every run decodes
        // all 20,000 packets rather than adding records to the last run's.
        morvane::DecoderSession session;
        morvane::ReadResult result;
        morvane::ProcessTextDump(session, text, result);
        // Passing the EPS record count to DoNotOptimize keeps the decoding from being optimised
        // away as unused.
        benchmark::DoNotOptimize(session.epsStore.Count());
    }
    // Bytes processed is iterations times the text size, so the reported rate is input bytes per
    // second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TextDump)->Unit(benchmark::kMillisecond);

void BM_Kiss(benchmark::State& state) {
    std::string bytes;
    for (std::uint64_t i = 0; i < kPackets; ++i)
        morvane::bench::AppendKissPacket(bytes, i);
    for (auto _ : state) {
        morvane::DecoderSession session;
        morvane::ReadResult result;
        morvane::ProcessKissBytes(
            session, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, result);
        benchmark::DoNotOptimize(session.epsStore.Count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Kiss)->Unit(benchmark::kMillisecond);

void BM_CsvContent(benchmark::State& state) {
    std::string text;
    for (std::uint64_t i = 0; i < kPackets; ++i)
        morvane::bench::AppendTextPacket(text, i);
    // The dump is decoded once, outside the timed loop, so only CSV generation is measured.
    morvane::DecoderSession session;
    morvane::ReadResult result;
    morvane::ProcessTextDump(session, text, result);
    const QLocale locale(QLocale::German, QLocale::Germany);
    for (auto _ : state) {
        benchmark::DoNotOptimize(morvane::CsvContent(session.epsStore, locale).size());
    }
    // Items are iterations times EPS records, so the rate reads as records written per second.
    state.SetItemsProcessed(state.iterations() * session.epsStore.Count());
}
BENCHMARK(BM_CsvContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
