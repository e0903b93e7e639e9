#include "export/save_file.h"

#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <QFile>
#include <QTemporaryDir>

namespace morvane {
namespace {

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SaveFile, AFailedSaveKeepsThePreviousFileAndSaysWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pass.csv");
    ASSERT_TRUE(SaveWholeFile(path, "old\r\n").ok);
    const WriteResult missingFolder = SaveWholeFile(dir.filePath("no/such/folder/pass.csv"), "x");
    EXPECT_FALSE(missingFolder.ok);
    EXPECT_FALSE(missingFolder.reason.isEmpty());

    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const WriteResult readOnly = SaveWholeFile(path, "new\r\n");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (readOnly.ok)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_EQ(Read(path), "old\r\n");
}

// A write that the system cuts short, as a disk that fills up does: a limit on the size of the
// files this process writes. Before, the text sat in the file's buffer and the failure of its
// last flush went unseen: the save reported success and left a truncated file.
TEST(SaveFile, AWriteCutShortFailsWithTheSystemsReasonAndKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pass.csv");
    ASSERT_TRUE(SaveWholeFile(path, "old\r\n").ok);
    const QByteArray content(10000, 'x');  // less than the file's buffer

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 4096;
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const WriteResult cut = SaveWholeFile(path, content);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.reason, "File too large");
    EXPECT_EQ(Read(path), "old\r\n");
}

TEST(SaveFile, RenamedOverOnlyWhereAFileMayBeReplaced) {
    QTemporaryDir dir;
    const QString regular = dir.filePath("pass.csv");
    ASSERT_TRUE(SaveWholeFile(regular, "x").ok);
    QFile::link(regular, dir.filePath("link.csv"));
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QString path;
        bool renamed;
    };
    const Case cases[] = {
        {dir.filePath("new.csv"), true},
        {regular, true},
        {dir.filePath("link.csv"), true},  // the file it leads to is replaced
        {"/dev/null", false},
        {fifo, false},
        {"/dev/stdout", false},
        {"/dev/fd/1", false},
        {"/proc/self/fd/1", false},
        {dir.path(), false},  // a folder: the open says why not
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplacedByRename(c.path), c.renamed) << c.path.toStdString();
}

}  // namespace
}  // namespace morvane
