/*
 * Saves the window's client area as a BMP named from the image prefix and the input file's name,
 * then starts the nconvert converter to make a PNG from it. The converter is found in the
 * program's folder, in libexec/morvane beside an installed bin folder, or on PATH; ScopedPath sets
 * PATH, and a shell script named nconvert records the arguments it was started with.
 * SnapshotFixture shows the window and records every status text in order. The last test runs the
 * real converter named by MORVANE_CONVERTER and checks that the PNG is paletted and transparent
 * where the background is.
 */
#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include "export/snapshot.h"
#include "window_test_support.h"

namespace morvane {
namespace {

using testing::WindowFixture;

// Runs a test with PATH set to one folder.
class ScopedPath {
  public:
    // Saves PATH before replacing it, and the destructor puts it back, so the setting ends with
    // the scope even when an assertion returns early.
    explicit ScopedPath(const QString& path) : old_(qgetenv("PATH")) {
        qputenv("PATH", path.toLocal8Bit());
    }
    ~ScopedPath() { qputenv("PATH", old_); }

  private:
    QByteArray old_;
};

// A stand-in converter that records its arguments, one a line, beside itself.
QString WriteStandIn(const QString& folder) {
    QDir().mkpath(folder);
    // Named nconvert, the name FindConverter looks for.
    const QString path = QDir(folder).filePath("nconvert");
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    // PATH holds only the stand-in's folder while it runs: the script uses shell built-ins and
    // absolute paths.
    const QByteArray args = QDir(folder).filePath("args").toUtf8();
    // The arguments go to args.tmp and are then moved to args.txt, so args.txt only appears once
    // it is complete; WaitForLines waits for that file to exist.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + args + ".tmp'\n/bin/mv '" + args +
                 ".tmp' '" + args + ".txt'\n");
    script.close();
    // Read, write and execute for the owner only, enough for the test to start it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Waits for the file for at most 10 s, checking every 20 ms, since the converter runs as a
// separate process. After the time is up the file is read anyway; a file that cannot be opened
// gives an empty list. SkipEmptyParts drops the empty part after the last line end.
QStringList WaitForLines(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(path) && timer.elapsed() < 10000)
        QThread::msleep(20);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

struct SnapshotFixture : WindowFixture {
    // The tests pass a folder holding no converter, except where FindConverter is tested, so PATH
    // decides whether one is found.
    explicit SnapshotFixture(const QString& programFolder) : WindowFixture(programFolder) {
        window.show();
        QObject::connect(window.StatusLine(), &QLineEdit::textChanged,
                         [this](const QString& text) { statusTexts << text; });
    }
    void Load(const QString& path) {
        dialog.answer = {path};
        commands.OpenTextFiles();
        // This text is what the status line shows when the snapshot is taken; clearing statusTexts
        // afterwards leaves only the texts that the snapshot itself sets.
        window.SetStatusText(QStringLiteral("before the click"));
        statusTexts.clear();
    }
    QStringList statusTexts;
};

const QString kLegacy = QStringLiteral(MORVANE_TEST_DATA "/legacy-gr37-2018.txt");

TEST(Snapshot, SavesTheWindowWithoutItsButtonsAndStartsTheConverterWithAnArgumentList) {
    QTemporaryDir dir;
    const QString converterFolder = dir.filePath("bin");
    WriteStandIn(converterFolder);
    ScopedPath path(converterFolder);
    SnapshotFixture f(dir.filePath("program"));
    f.Load(kLegacy);
    // The folder name contains a space, so the BMP path must reach the converter as a single
    // argument.
    f.session.imagePrefix = dir.filePath("shots dir").toStdString() + "/";
    QDir().mkpath(dir.filePath("shots dir"));
    const QString bmp = dir.filePath("shots dir/legacy-gr37-2018.bmp");
    const QString png = dir.filePath("shots dir/legacy-gr37-2018.png");

    f.window.SnapshotButton()->click();

    // The BMP is reported as saved before the PNG is reported as converted.
    EXPECT_EQ(f.statusTexts, (QStringList{bmp + " saved", png + " converted and saved"}));
    EXPECT_EQ(WaitForLines(QDir(converterFolder).filePath("args.txt")),
              (QStringList{"-out", "png", "-transpcolor", "240", "240", "240", "-colors", "256",
                           "-quiet", "-D", bmp}));
    // The button and the chart-type box are visible again after the snapshot.
    EXPECT_TRUE(f.window.ChartTypeBox()->isVisible());
    EXPECT_TRUE(f.window.SnapshotButton()->isVisible());
    EXPECT_TRUE(f.messages.shown.isEmpty());

    const QImage picture(bmp);
    // The snapshot has the client area's size, 711 by 796 pixels.
    ASSERT_EQ(picture.size(), QSize(711, 796));
    const QColor background(240, 240, 240);
    auto colourCount = [&](const QRect& area, const QColor& colour) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += picture.pixelColor(x, y) == colour;
        }
        return count;
    };
    // Where the snapshot button stands: background only. Where the chart-type box stands: the
    // chart, drawn white.
    const QRect button(8, 768, 33, 21);
    EXPECT_EQ(colourCount(button, background), button.width() * button.height());
    // The box's geometry is relative to the chart frame, which starts at (8, 448) in the client
    // area.
    const QRect box = QRect(656, 288, 25, 17).translated(8, 448);
    EXPECT_EQ(colourCount(box, background), 0);
    // The status line shows the text from before the click; the sheet and the chart are there.
    EXPECT_LT(colourCount(QRect(48, 768, 100, 19), background), 100 * 19);
    EXPECT_GT(colourCount(QRect(8, 448, 697, 313), QColor(0, 0, 160)), 100);
    EXPECT_GT(colourCount(QRect(8, 8, 697, 297), QColor(255, 255, 192)), 100);
}

TEST(Snapshot, ThePictureShowsWhatTheUserSaw) {
    QTemporaryDir dir;
    // This folder does not exist, so no converter is found on PATH and only the BMP is written.
    ScopedPath path(dir.filePath("empty"));
    SnapshotFixture f(dir.filePath("program"));
    f.Load(kLegacy);
    f.session.imagePrefix = dir.path().toStdString() + "/";
    f.window.activateWindow();
    QApplication::processEvents();
    // The user clicks the button, which takes the focus.
    f.window.SnapshotButton()->setFocus(Qt::MouseFocusReason);
    // The client area as the user saw it, grabbed before the click.
    const QImage seen =
        f.window.ClientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    f.window.SnapshotButton()->click();

    const QImage picture =
        QImage(dir.filePath("legacy-gr37-2018.bmp")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), seen.size());
    // The two places left out are where the button and the chart-type box stand, which the picture
    // shows without them.
    const QRect overlays[] = {f.window.SnapshotButton()->geometry(),
                              f.window.ChartTypeBox()->geometry().translated(
                                  f.window.ChartFrame()->geometry().topLeft())};
    int differing = 0;
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            const QPoint point(x, y);
            if (overlays[0].contains(point) || overlays[1].contains(point))
                continue;
            differing += picture.pixel(point) != seen.pixel(point);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_FALSE(f.window.StatusLine()->hasSelectedText());
}

TEST(Snapshot, MissingConverterKeepsTheBmpAndSaysSo) {
    QTemporaryDir dir;
    ScopedPath path(dir.filePath("empty"));
    SnapshotFixture f(dir.filePath("program"));
    f.Load(kLegacy);
    f.session.imagePrefix = dir.path().toStdString() + "/";
    f.commands.TakeSnapshot();
    const QString bmp = dir.filePath("legacy-gr37-2018.bmp");
    // A missing converter is reported once in a message box; the BMP stays and its status text is
    // the only one.
    EXPECT_EQ(f.messages.shown, QStringList{"Error|nconvert.exe not found|1"});
    EXPECT_EQ(f.statusTexts, QStringList{bmp + " saved"});
    EXPECT_TRUE(QFile::exists(bmp));
    EXPECT_TRUE(f.window.ChartTypeBox()->isVisible());
    EXPECT_TRUE(f.window.SnapshotButton()->isVisible());
}

TEST(Snapshot, UnwritableFolderAndNoInputFile) {
    QTemporaryDir dir;
    ScopedPath path(dir.filePath("empty"));
    SnapshotFixture f(dir.filePath("program"));
    f.commands.TakeSnapshot();
    EXPECT_EQ(f.window.StatusLine()->text(), "no input file");
    // Without an input file nothing is written to the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    f.Load(kLegacy);
    // The prefix names a folder that does not exist, so saving the BMP fails.
    f.session.imagePrefix = dir.filePath("missing/").toStdString();
    f.commands.TakeSnapshot();
    ASSERT_EQ(f.statusTexts.size(), 1);
    // The failure goes to the status line with the reason after the colon; no message box is
    // shown.
    EXPECT_TRUE(f.statusTexts[0].startsWith("Could not save " +
                                            dir.filePath("missing/legacy-gr37-2018.bmp") + ": "));
    EXPECT_TRUE(f.messages.shown.isEmpty());
    EXPECT_TRUE(f.window.ChartTypeBox()->isVisible());
    EXPECT_TRUE(f.window.SnapshotButton()->isVisible());
}

TEST(Snapshot, FileNamesAndWhereTheConverterIsFound) {
    // The prefix is put before the input's base name as it stands, so without a trailing slash it
    // joins the name.
    const std::pair<std::string, const char*> cases[] = {
        {"/shots/", "/shots/pass.bmp"},
        {"/shots", "/shotspass.bmp"},  // a prefix, not a folder
        {"", "pass.bmp"},
    };
    for (const auto& [prefix, bmp] : cases) {
        EXPECT_EQ(SnapshotPathsFor(prefix, "/rx/pass.txt").bmp, bmp);
    }
    // Only the last extension is replaced: pass.2018.kss gives pass.2018.png.
    EXPECT_EQ(SnapshotPathsFor("/s/", "/rx/pass.2018.kss").png, "/s/pass.2018.png");

    QTemporaryDir dir;
    const QString program = WriteStandIn(dir.filePath("program"));
    const QString onPath = WriteStandIn(dir.filePath("path"));
    ScopedPath path(dir.filePath("path"));
    // A converter in the program's folder wins over the one on PATH; with none there, the one on
    // PATH is found.
    EXPECT_EQ(FindConverter(dir.filePath("program")), program);
    EXPECT_EQ(FindConverter(dir.filePath("elsewhere")), onPath);
    // An installed program: bin/morvane, libexec/morvane/nconvert.
    const QString installed = WriteStandIn(dir.filePath("usr/libexec/morvane"));
    QDir().mkpath(dir.filePath("usr/bin"));
    // From a program folder usr/bin, the converter is found in usr/libexec/morvane.
    EXPECT_EQ(FindConverter(dir.filePath("usr/bin")), installed);
}

TEST(Snapshot, TheRealConverterMakesAPalettedPngWithATransparentBackground) {
    QTemporaryDir dir;
    SnapshotFixture f(dir.filePath("program"));
    f.Load(kLegacy);
    const QString bmp = dir.filePath("window shot.bmp");
    ASSERT_TRUE(f.window.CaptureClientArea().save(bmp, "BMP"));
    // A PNG of that name already exists, so the converter must write over it.
    QFile::copy(bmp, dir.filePath("window shot.png"));  // an older PNG is replaced
    QProcess converter;
    // The real converter is started with the same argument list the window uses.
    converter.start(QStringLiteral(MORVANE_CONVERTER), ConverterArguments(bmp));
    ASSERT_TRUE(converter.waitForFinished(30000));
    EXPECT_EQ(converter.exitCode(), 0) << converter.readAllStandardError().toStdString();
    EXPECT_TRUE(converter.readAllStandardOutput().isEmpty());  // -quiet
    EXPECT_FALSE(QFile::exists(bmp));                          // -D
    const QImage png(dir.filePath("window shot.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.format(), QImage::Format_Indexed8);
    EXPECT_LE(png.colorCount(), 256);
    EXPECT_EQ(qAlpha(png.pixel(2, 790)), 0);      // the window's background
    EXPECT_EQ(qAlpha(png.pixel(528, 288)), 0);    // inside a frame: the same background
    EXPECT_EQ(qAlpha(png.pixel(300, 600)), 255);  // inside the chart
    EXPECT_EQ(png.pixel(2, 790), qRgba(240, 240, 240, 0));

    // Every other pixel keeps its colour within a few levels.
    const QImage window = f.window.CaptureClientArea().convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            const QRgb a = window.pixel(x, y);
            const QRgb b = png.pixel(x, y);
            // Each pixel of the window's background colour must be transparent in the PNG.
            if (a == qRgb(240, 240, 240)) {
                EXPECT_EQ(qAlpha(b), 0);
                continue;
            }
            // Every other pixel must be opaque, and its colour components are compared to find the
            // largest error.
            ASSERT_EQ(qAlpha(b), 255) << x << "," << y;
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)),
                                std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    }
    // Reducing to at most 256 colours may change a component by at most 8 levels.
    EXPECT_LE(largest, 8);
    // The error is printed for information, whether or not the test passes.
    std::printf("largest colour component error of the snapshot PNG: %d\n", largest);
}

}  // namespace
}  // namespace morvane
