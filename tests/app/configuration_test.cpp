/*
 * Checks how conf.ini text becomes a Configuration and how StartUp applies it to a DecoderSession
 * and its MainWindow. ParseConfiguration starts from a given default and lets each recognised line
 * change it. LoadConfiguration adds reading the file and reporting a problem text. StartUp locates
 * conf.ini through ConfigFolders and FindConfigFile, then sets the image prefix and the snapshot
 * button. Several tests run StartUp twice on the same session and window to show that a later file
 * replaces what an earlier call set.
 */
#include "input/configuration.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/config_locations.h"
#include "app/start_up.h"
#include "sheet/main_window.h"
#include "turkish_locale.h"

namespace morvane {
namespace {

TEST(Configuration, LinesAppliedInOrder) {
    struct Case {
        const char* text;
        const char* prefix;
        bool visible;
    };
    // The cases pin down these rules. Keys match in any case, and a # before the key makes the
    // line be ignored, with or without leading spaces. A tab between key and = stops the key from
    // being recognised, while spaces around key and value are trimmed. The value runs from the
    // first = to the line end, a CR alone also ends a line, and a later line overrides an earlier
    // one. The button stays visible only for YES in any case, so Y or an empty value hides it.
    const Case cases[] = {
        {"", "/opt/morvane/", true},
        {"IMAGE_PATH=/data/Shots/\r\nSCREENSHOT=no\r\n", "/data/Shots/", false},
        {"screenshot = Yes", "/opt/morvane/", true},
        {"SCREENSHOT=Y", "/opt/morvane/", false},
        {"SCREENSHOT=", "/opt/morvane/", false},
        {"#SCREENSHOT=NO", "/opt/morvane/", true},
        {" #SCREENSHOT=NO", "/opt/morvane/", true},
        {"SCREENSHOT\t=NO", "/opt/morvane/", true},
        {"image_path=/data/shots", "/data/shots", true},
        {"IMAGE_PATH=", "", true},
        {"IMAGE_PATH=/a=b/", "/a=b/", true},
        {"IMAGE_PATH=/x/\nIMAGE_PATH", "/x/", true},
        {"IMAGE_PATH=/x/\rIMAGE_PATH=/y/", "/y/", true},
        {"SCREENSHOT=NO\nSCREENSHOT=YES\n", "/opt/morvane/", true},
        {"OTHER=1\n\nIMAGE_PATH =  /sp/  \n", "/sp/", true},
    };
    for (const Case& c : cases) {
        // Each case starts from the same default: prefix /opt/morvane/ and a visible button.
        const Configuration result = ParseConfiguration(c.text, {"/opt/morvane/", true});
        EXPECT_EQ(result.imagePrefix, c.prefix) << c.text;
        EXPECT_EQ(result.snapshotButtonVisible, c.visible) << c.text;
    }
}

// Under a Turkish locale the C library's toupper leaves 'i' as it is, so "image_path" must not
// go through it.
TEST(Configuration, KeysCompareByAsciiCaseInAnyLocale) {
    // Switches the C library to a Turkish locale for the test's lifetime, where the system has
    // one.
    const TurkishLocale turkish;
    const std::pair<const char*, const char*> cases[] = {
        {"image_path=/home/me/shots/", "/home/me/shots/"},
        {"Image_Path=/x/\nscreenshot=no", "/x/"},
        {"\xC4\xB0MAGE_PATH=/dotted/", "/opt/"},  // a capital dotted I is no ASCII I
    };
    for (const auto& [text, prefix] : cases)
        EXPECT_EQ(ParseConfiguration(text, {"/opt/", true}).imagePrefix, prefix) << text;
    // A later line still wins when the case of its key differs.
    EXPECT_FALSE(
        ParseConfiguration("screenshot=yes\nscreenshot=no", {"/opt/", true}).snapshotButtonVisible);
    // The skip comes after the checks, so they still run under whatever locale is current, and
    // only the report says the Turkish one was missing.
    if (!turkish.Active())
        GTEST_SKIP() << "ran under the C library's current locale only: " << turkish.Reason();
}

TEST(Configuration, MissingOrUnreadableFileKeepsTheDefaults) {
    QTemporaryDir dir;
    // A folder named conf.ini exists but cannot be read as a file.
    QDir(dir.path()).mkdir("conf.ini");
    struct Case {
        std::string path;
        bool problem;
    };
    const Case cases[] = {
        {"/nonexistent/conf.ini", false},
        {dir.filePath("conf.ini").toStdString(), true},  // a folder of that name
        {"/proc/self/mem", true},                        // a file whose reading fails
        {dir.filePath("wide.ini").toStdString(), true},  // UTF-16
    };
    QFile wide(dir.filePath("wide.ini"));
    ASSERT_TRUE(wide.open(QIODevice::WriteOnly));
    // The length is given because the bytes contain NULs that would end a plain C string early.
    // They are a little-endian byte order mark followed by UTF-16 text.
    wide.write(QByteArray("\xFF\xFEI\0M\0", 6));
    wide.close();
    for (const Case& c : cases) {
        // The defaults here are /opt/ and a hidden button, so any value taken from a file would
        // show in the result.
        const ConfigurationResult result = LoadConfiguration(c.path, {"/opt/", false});
        EXPECT_EQ(result.configuration.imagePrefix, "/opt/") << c.path;
        EXPECT_FALSE(result.configuration.snapshotButtonVisible) << c.path;
        // A missing file is no problem, but each of the other three leaves a message.
        EXPECT_EQ(!result.problem.empty(), c.problem) << c.path << ": " << result.problem;
    }
}

TEST(StartUp, ConfigurationComesFromTheProgramsFolder) {
    QTemporaryDir dir;
    DecoderSession session;
    MainWindow window(session);
    // With no conf.ini in the folder, the prefix is the folder with a slash added and the button
    // shows.
    StartUp(session, window, dir.path());
    EXPECT_EQ(session.imagePrefix, dir.path().toStdString() + "/");
    EXPECT_FALSE(window.SnapshotButton()->isHidden());

    QFile conf(QDir(dir.path()).filePath("conf.ini"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("IMAGE_PATH=/data/Shots/\r\nSCREENSHOT=no\r\n");
    conf.close();
    // The same session and window run again, now with a conf.ini that sets both values.
    StartUp(session, window, dir.path());
    EXPECT_EQ(session.imagePrefix, "/data/Shots/");
    EXPECT_TRUE(window.SnapshotButton()->isHidden());
}

TEST(StartUp, AConfIniThatCannotBeReadLeavesTheDefaultsAndSaysSo) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("conf.ini"));
    DecoderSession session;
    MainWindow window(session);
    StartUp(session, window, dir.path());
    EXPECT_EQ(session.imagePrefix, dir.path().toStdString() + "/");
    EXPECT_FALSE(window.SnapshotButton()->isHidden());
    // The folder named conf.ini leaves the defaults in place and puts the read failure in the
    // status line.
    EXPECT_TRUE(window.StatusLine()->text().startsWith("Could not read " +
                                                       QDir(dir.path()).filePath("conf.ini")))
        << window.StatusLine()->text().toStdString();
}

TEST(StartUp, AnInstalledProgramReadsTheUsersConfigurationFolder) {
    // A home of its own, so that the conf.ini written below reaches no other test.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    // Puts HOME back when the test ends, including when an ASSERT returns early.
    struct RestoreHome {
        QByteArray home;
        ~RestoreHome() { qputenv("HOME", home); }
    } restore{oldHome};

    // The program's folder first, then the user's configuration folder.
    QTemporaryDir program;
    const QString userFolder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath("morvane");
    ASSERT_TRUE(QDir().mkpath(userFolder));
    QFile user(QDir(userFolder).filePath("conf.ini"));
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    user.write("IMAGE_PATH=/user/shots/\n");
    user.close();
    // The program's folder is searched before the user's morvane folder.
    EXPECT_EQ(ConfigFolders(program.path()), (QStringList{program.path(), userFolder}));
    // Only the user's folder holds a conf.ini so far, so that copy is found.
    EXPECT_EQ(FindConfigFile(program.path(), "conf.ini"), user.fileName());
    DecoderSession session;
    MainWindow window(session);
    StartUp(session, window, program.path());
    EXPECT_EQ(session.imagePrefix, "/user/shots/");

    QFile own(QDir(program.path()).filePath("conf.ini"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("IMAGE_PATH=/own/shots/\n");
    own.close();
    // Once the program's folder has its own conf.ini, that file wins over the user's.
    StartUp(session, window, program.path());
    EXPECT_EQ(session.imagePrefix, "/own/shots/");
    QFile::remove(user.fileName());

    // Snapshots go to the program's folder only where it can be written.
    EXPECT_EQ(DefaultImageFolder(program.path()), program.path());
    // A folder that does not exist cannot take snapshots, so the user's pictures location is used
    // instead.
    EXPECT_EQ(DefaultImageFolder("/nonexistent/bin"),
              QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

}  // namespace
}  // namespace morvane
