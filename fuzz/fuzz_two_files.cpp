// A load of two recordings into one session through the program's own load, from files: what the
// first leaves (frame buffer, length, reception time, records) carries into the second.
//
// Input: one byte whose bit 0 makes the first file KISS and bit 1 the second, then the first
// file's bytes, "#next-file#", and the second file's bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "input/batch_load.h"
#include "input/kiss_reader.h"
#include "input/text_dump_reader.h"
#include "tests/support/same_records.h"

using namespace morvane;

namespace {

constexpr std::string_view kSeparator = "#next-file#";

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

void Write(const std::string& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    fuzz::Check(file != nullptr, "the fuzzer can write its input files");
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

void Process(DecoderSession& session, std::string_view bytes, bool kiss, ReadResult& result) {
    if (kiss) {
        ProcessKissBytes(
            session, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, result);
    } else {
        ProcessTextDump(session, bytes, result);
    }
}

// Checks after each file that no count fell and that the records of the files before it stayed.
class CheckingObserver : public LoadObserver {
  public:
    explicit CheckingObserver(const DecoderSession& session) : session_(session) {}
    void BeforeFile(const std::string&) override {}
    void AfterFile(const std::string&) override {
        fuzz::CheckCountsDidNotFall(counts_, session_);
        for (const RecordStore* store : {&session_.epsStore, &session_.uhfStore}) {
            std::vector<TelemetryRecord>& kept = store == &session_.epsStore ? eps_ : uhf_;
            for (std::size_t n = 1; n <= kept.size(); ++n) {
                fuzz::Check(testing::SameRecord(kept[n - 1], *store->Record(static_cast<int>(n))),
                            "a file leaves the records of the files before it");
            }
            for (int n = static_cast<int>(kept.size()) + 1; n <= store->Count(); ++n)
                kept.push_back(*store->Record(n));
        }
        counts_ = fuzz::CountsOf(session_);
    }
    void Start() {
        eps_.clear();
        uhf_.clear();
        counts_ = {};
    }

  private:
    const DecoderSession& session_;
    fuzz::Counts counts_;
    std::vector<TelemetryRecord> eps_;
    std::vector<TelemetryRecord> uhf_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (base / "morvane-fuzz-XXXXXX").string();
    fuzz::Check(mkdtemp(pattern.data()) != nullptr, "the fuzzer can make its folder");
    Folder() = pattern;
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DecoderSession loaded;
    static DecoderSession inMemory;
    static CheckingObserver observer(loaded);
    if (size == 0)
        return 0;
    const bool kiss[2] = {(data[0] & 1) != 0, (data[0] & 2) != 0};
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = rest.find(kSeparator);
    const std::string_view parts[2] = {
        rest.substr(0, cut),
        cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + kSeparator.size())};

    std::vector<std::string> paths;
    for (int i = 0; i < 2; ++i) {
        paths.push_back(
            (Folder() / (std::to_string(i + 1) + (kiss[i] ? ".kss" : ".txt"))).string());
        Write(paths.back(), parts[i]);
    }
    fuzz::StartRun(loaded);
    observer.Start();
    const LoadOutcome outcome =
        LoadRecordings(loaded, paths, RecordingFormat::ByFileName, observer);
    fuzz::Check(outcome.Complete() && outcome.filesRead == 2, "both files are read");
    fuzz::CheckRecords(loaded);

    // The same bytes read from memory, one after the other, leave the same state.
    fuzz::StartRun(inMemory);
    ReadResult result;
    for (int i = 0; i < 2; ++i)
        Process(inMemory, parts[i], kiss[i], result);
    fuzz::Check(result.framesDropped == outcome.framesDropped &&
                    testing::SessionDifference(loaded, inMemory).empty(),
                "files read in one load give what their bytes give read one after the other");
    return 0;
}
