// The window and morvane-cli read the same selection the same way.
#include <sstream>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include "cli/cli_run.h"
#include "support/recordings.h"
#include "texts/qt_text.h"
#include "window_test_support.h"

namespace morvane {
namespace {

using testing::WindowFixture;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SameAsCommandLine, OddlyNamedFilesGiveTheSameOrderRecordsAndTimes) {
    // Each file holds one EPS beacon of its own; every other file has no reception-time line,
    // so its record takes the time of the file read before it.
    const QStringList names = {"übung.txt", "Pass_10.txt", "pass-2.txt", "pass.2.txt",
                               "PASS1.txt", "Zeta.txt",    "alpha.txt",  "Ärger.txt"};
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < names.size(); ++i) {
        const std::string time = i % 2 == 0 ? "2026-11-28 10:0" + std::to_string(i) + ":00" : "";
        std::string text = morvane::testing::LegacyPacket(
            time, morvane::testing::Packet(113, static_cast<std::uint8_t>(10 + i)));
        if (time.empty())
            text = text.substr(2);  // no time line, only its line end
        const QString path = dir.filePath(names[i]);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        paths << path;
    }
    // Case ignored, letters with diacritics beside their base letter, in the en_US collation.
    // Punctuation sorts before digits, "_" before "-" before ".".
    const QStringList expectedNames = {"alpha.txt",  "Ärger.txt", "Pass_10.txt", "pass-2.txt",
                                       "pass.2.txt", "PASS1.txt", "übung.txt",   "Zeta.txt"};

    WindowFixture f;
    f.dialog.answer = paths;
    f.commands.OpenTextFiles();
    QStringList loaded;
    for (const QString& path : f.commands.OpenList())
        loaded << QFileInfo(path).fileName();
    EXPECT_EQ(loaded, expectedNames);
    ASSERT_EQ(f.session.epsStore.Count(), names.size());
    // Times carry over in load order.
    QString time;
    for (int n = 1; n <= f.session.epsStore.Count(); ++n) {
        const int i = static_cast<int>(names.indexOf(expectedNames[n - 1]));
        if (i % 2 == 0)
            time = QStringLiteral("2026-11-28 10:0%1:00").arg(i);
        EXPECT_EQ(ToQString(f.session.epsStore.Record(n)->timestamp.View()), time) << n;
    }
    f.commands.WriteCsvFile();
    f.commands.WriteTlmFile();
    const QString windowBase = dir.filePath("Zeta");

    // The command line, given the files in another order, reads them in the same one.
    QStringList arguments = {
        "morvane-cli",          "--locale", "en_US", "--csv", dir.filePath("cli.csv"), "--tlm",
        dir.filePath("cli.tlm")};
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        arguments << *it;
    std::ostringstream out, err;
    ASSERT_EQ(RunCli(arguments, out, err), 0) << err.str();
    EXPECT_EQ(ReadAll(dir.filePath("cli.csv")), ReadAll(windowBase + ".csv"));
    EXPECT_EQ(ReadAll(dir.filePath("cli.tlm")), ReadAll(windowBase + ".tlm"));
    EXPECT_FALSE(ReadAll(dir.filePath("cli.tlm")).isEmpty());
}

}  // namespace
}  // namespace morvane
