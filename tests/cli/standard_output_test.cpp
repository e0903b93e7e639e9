// morvane-cli as a process, its standard output a full device or a pipe: what the shell gives it.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

extern char** environ;

namespace morvane {
namespace {

struct Finished {
    bool exited = false;  // rather than killed by a signal
    int status = -1;
    std::string out, err;
};

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// Runs morvane-cli with the arguments. Its standard output goes to `outPath`, or where that is
// empty into a pipe: read to its end, or with readOut false closed before the run starts, as a
// reader that has already gone (| head) leaves it.
Finished RunCliProcess(const std::vector<std::string>& arguments, const char* outPath,
                       bool readOut = true) {
    std::vector<std::string> all{MORVANE_CLI};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int out[2], err[2];
    EXPECT_EQ(::pipe(out), 0);
    EXPECT_EQ(::pipe(err), 0);
    if (!readOut)
        ::close(out[0]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outPath != nullptr)
        posix_spawn_file_actions_addopen(&actions, 1, outPath, O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (const int fd : {out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    if (readOut)
        posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    Finished finished;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << MORVANE_CLI;
        return finished;
    }
    // Small outputs: standard output fits the pipe while standard error is read after it.
    if (readOut) {
        finished.out = ReadAll(out[0]);
        ::close(out[0]);
    }
    finished.err = ReadAll(err[0]);
    ::close(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    finished.exited = WIFEXITED(status);
    finished.status = finished.exited ? WEXITSTATUS(status) : -1;
    return finished;
}

const std::string kRecording = MORVANE_TEST_DATA "/legacy-gr37-2018.txt";

TEST(CliStandardOutput, AFullDeviceIsNamedWithTheSystemsReason) {
    const Finished run = RunCliProcess({"--csv", "-", kRecording}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("morvane-cli: cannot write standard output: No space left on device\n"),
              std::string::npos)
        << run.err;
}

// Before, the first write killed the run (SIGPIPE) and the other outputs were never written.
TEST(CliStandardOutput, AReaderThatHasGoneEndsThatOutputOnly) {
    QTemporaryDir dir;
    const std::string jsonl = dir.filePath("records.jsonl").toStdString();
    const Finished run =
        RunCliProcess({"--csv", "-", "--jsonl", jsonl, kRecording}, nullptr, false);
    ASSERT_TRUE(run.exited) << "killed by a signal";
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("morvane-cli: cannot write standard output: Broken pipe\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("files read: 1, EPS records: 24"), std::string::npos) << run.err;
    QFile file(QString::fromStdString(jsonl));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count('\n'), 24 + 12);
}

// /dev/stdout leads to the pipe: written in place, as "-" writes (before: "No such file or
// directory", from a temporary file sought beside the pipe).
TEST(CliStandardOutput, DevStdoutIsThePipe) {
    const Finished dash = RunCliProcess({"--csv", "-", kRecording}, nullptr);
    const Finished named = RunCliProcess({"--csv", "/dev/stdout", kRecording}, nullptr);
    EXPECT_EQ(dash.status, 0) << dash.err;
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, dash.out);
    EXPECT_EQ(std::count(named.out.begin(), named.out.end(), '\n'), 25);
}

}  // namespace
}  // namespace morvane
