/*
 * Checks whether writing an output would destroy a file to be kept, using real files in a private
 * temporary folder: the same file reached by a hard link, a symbolic link or a path with ".." and
 * "." counts as a hit, while a copy with equal bytes or a missing file does not, and devices and
 * FIFOs never do. StemAvoiding then builds output stems from an input path, adding a tag and a
 * counter until no kept file would be overwritten.
 */
#include "core/output_paths.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed after the test.
struct Folder {
    // The process id and a per-process counter keep the folders of separate tests and of
    // concurrent test runs apart; remove_all first clears what an earlier run with the same id
    // left behind.
    Folder() {
        path = fs::temp_directory_path() /
               ("morvane-outputs-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    // The temporary ofstream is flushed and closed at the end of the statement, so the file exists
    // with its text once this returns.
    std::string File(const std::string& name, const std::string& text = "x") const {
        const std::string file = (path / name).string();
        std::ofstream(file) << text;
        return file;
    }
    // Gives the full path only; no file is made.
    std::string Name(const std::string& name) const { return (path / name).string(); }
    fs::path path;
    // Shared by every Folder in the process and only ever incremented.
    static inline int made = 0;
};

TEST(OutputPaths, AFileIsKnownByWhatItIsNotByHowItIsSpelled) {
    const Folder folder;
    const std::string input = folder.File("pass.csv");
    const std::string twin = folder.File("twin.csv");  // the same bytes, another file
    fs::create_hard_link(input, folder.Name("hard.csv"));
    fs::create_symlink(input, folder.Name("soft.csv"));
    fs::create_directories(folder.path / "sub");
    const std::string fifo = folder.Name("fifo");
    // Needs a POSIX system; a failed mkfifo ends the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case {
        std::string output;
        std::string kept;
        bool hits;
    };
    const Case cases[] = {
        {input, input, true},
        {(folder.path / "sub" / ".." / "." / "pass.csv").string(), input, true},
        {folder.Name("hard.csv"), input, true},
        {folder.Name("soft.csv"), input, true},
        {input, folder.Name("soft.csv"), true},
        {twin, input, false},
        {folder.Name("new.csv"), input, false},
        {input, folder.Name("gone.csv"), false},
        // Writing to a device or a FIFO destroys nothing, whatever it was read as.
        {"/dev/null", "/dev/null", false},
        {fifo, fifo, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WritesOnto(c.output, c.kept), c.hits) << c.output << " onto " << c.kept;
    // hard.csv is another name for input, so the path returned is input as spelled in the kept
    // list, not the link's name.
    EXPECT_EQ(KeptFileHitBy(folder.Name("hard.csv"), {twin, input}), input);
    EXPECT_EQ(KeptFileHitBy(folder.Name("new.csv"), {twin, input}), std::nullopt);
}

// A third NamedOutput field of true always adds the tag, as with "pass.uhf", without counting as a
// rename; otherwise the tag is added only when the output would hit a kept file, then numbered 2,
// 3 and on while the tagged name is taken too. Any of an output's extensions can cause the clash,
// as pass.png does for the snapshot.
TEST(OutputPaths, ANameAfterTheInputThatWouldHitAKeptFileGetsItsTag) {
    const NamedOutput csv{"eps", {".csv"}};
    const NamedOutput uhf{"uhf", {".csv"}, true};
    const NamedOutput snapshot{"snapshot", {".bmp", ".png"}};
    struct Case {
        std::vector<std::string> kept;  // files of the folder, all kept
        const NamedOutput* output;
        std::string stem;
        bool renamed;
    };
    const Case cases[] = {
        {{"pass.txt"}, &csv, "pass", false},
        {{"pass.csv"}, &csv, "pass.eps", true},
        {{"pass.csv", "pass.eps.csv"}, &csv, "pass.eps2", true},
        {{"pass.csv", "pass.eps.csv", "pass.eps2.csv"}, &csv, "pass.eps3", true},
        {{"pass.csv"}, &uhf, "pass.uhf", false},
        {{"pass.uhf.csv"}, &uhf, "pass.uhf2", true},
        {{"pass.png"}, &snapshot, "pass.snapshot", true},  // the BMP would become it
        {{"pass.jpg"}, &snapshot, "pass", false},
    };
    for (const Case& c : cases) {
        const Folder folder;
        std::vector<std::string> kept;
        for (const std::string& name : c.kept)
            kept.push_back(folder.File(name));
        const std::optional<OutputStem> stem = StemAvoiding(folder.Name("pass"), *c.output, kept);
        ASSERT_TRUE(stem.has_value());
        // The last kept name identifies the case in a failure message.
        EXPECT_EQ(stem->stem, folder.Name(c.stem)) << c.kept.back();
        EXPECT_EQ(stem->renamed, c.renamed) << c.kept.back();
    }
    // A file that is not kept is no reason for another name: it is the usual output.
    const Folder folder;
    folder.File("pass.csv");
    EXPECT_EQ(StemAvoiding(folder.Name("pass"), csv, {})->stem, folder.Name("pass"));
}

}  // namespace
}  // namespace morvane
