// The window with limits: box colours, the selection frame, the status line, jump keys,
// tooltips, the chart's limits, and where limits come from.
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/limits_loading.h"
#include "app/window_arguments.h"
#include "sheet/history_chart.h"
#include "sheet/limit_marks.h"
#include "texts/value_text.h"
#include "window_test_support.h"

namespace morvane {
namespace {

using testing::WindowFixture;

// The legacy recording holds 24 EPS records and 12 UHF records.
const QString kLegacy = QStringLiteral(MORVANE_TEST_DATA "/legacy-gr37-2018.txt");
// The background a selected value box has when no limits are loaded.
const QColor kSelectedBox(255, 255, 192);

// Channel 22 (EPS Internal Temp, -18..45 in the recording), 30 (Battery Volt, 6604..8298) and
// 56 (UHF Internal Temp, -32768 in UHF record 2).
const char* const kLimits =
    "22 = -20, -10, 40, 50\n"
    "Battery Volt = 6400, 6800, 8300, 8450\n"
    "56 = -30, -20, 60, 70\n";
// The limited channels, in the order of kLimits' lines and of ExpectedLevels' result; the battery
// voltage line names channel 30 by its name rather than its number.
constexpr int kLimited[] = {22, 30, 56};

QColor BoxColour(QLineEdit* box) {
    // The Base role is the colour behind a line edit's text.
    return box->palette().color(QPalette::Base);
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const char* text) {
    // The QFile closes when the function returns, so the text is on disk for the caller; a failed
    // open is reported as a test failure, but the path is still returned.
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

QAction* FindAction(MainWindow& window, const char* name) {
    // Looks the action up by object name among the window's children.
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// The level of channel c of the record on screen, worked out here.
LimitLevel ExpectedLevel(const DecoderSession& session, int channel, int n, double redLow,
                         double yellowLow, double yellowHigh, double redHigh) {
    // UHF records run out before EPS records, so a record number past the store's count has no
    // level, and neither has a missing (NaN) value.
    const RecordStore& store = session.Store(ChannelKind(channel));
    if (n > store.Count())
        return LimitLevel::None;
    const double v = store.Record(n)->values[channel];
    if (std::isnan(v))
        return LimitLevel::None;
    // The bounds themselves count as inside. With 6400, 6800, 8300, 8450, a value of 6800 is
    // green, 6799 is yellow and 6399 is red.
    if (v < redLow || v > redHigh)
        return LimitLevel::Red;
    if (v < yellowLow || v > yellowHigh)
        return LimitLevel::Yellow;
    return LimitLevel::Green;
}

// Levels of channels 22, 30 and 56 for record n, matching kLimited index by index.
std::array<LimitLevel, 3> ExpectedLevels(const DecoderSession& session, int n) {
    return {ExpectedLevel(session, 22, n, -20, -10, 40, 50),
            ExpectedLevel(session, 30, n, 6400, 6800, 8300, 8450),
            ExpectedLevel(session, 56, n, -30, -20, 60, 70)};
}

// The limits file goes in through the Load Limits command before the recording, so record 1 is
// already judged when the load puts it on screen.
struct LimitsWindow : WindowFixture {
    LimitsWindow() {
        dialog.answer = {WriteFile(dir, "limits.ini", kLimits)};
        commands.LoadLimits();
        dialog.answer = {kLegacy};
        commands.OpenTextFiles();
    }
    // A member is constructed before the constructor's body runs, so the limits file can be
    // written into this folder there.
    QTemporaryDir dir;
};

TEST(LimitsWindow, WithoutLimitsTheSheetLooksAsAlways) {
    WindowFixture f;
    f.dialog.answer = {kLegacy};
    f.commands.OpenTextFiles();
    // The sheet without limits: every box is white except the selected channel 15, there is no
    // selection frame and no chart limits, the out-of-limits action is disabled, and the status
    // line shows the file's path.
    auto expectTodaysLook = [&] {
        for (int c = 0; c < kChannelCount; ++c)
            EXPECT_EQ(BoxColour(f.window.ValueBox(c)), c == 15 ? kSelectedBox : QColor(Qt::white));
        EXPECT_FALSE(f.window.SelectionMark()->isVisible());
        EXPECT_FALSE(f.window.Chart()->Limits());
        EXPECT_FALSE(FindAction(f.window, "NextOutOfLimits")->isEnabled());
        EXPECT_EQ(f.window.StatusLine()->text(), kLegacy);
    };
    expectTodaysLook();
    // A limits file without a limit changes nothing either.
    QTemporaryDir dir;
    const QString empty = WriteFile(dir, "empty.ini", "# nothing yet\n");
    // The summary counts channels that have limits, and here there are none.
    EXPECT_EQ(ApplyLimitsFile(f.window, empty).text, "limits for 0 channels from " + empty);
    // Applying the file wrote its own status text, so the path is put back before the second
    // check.
    f.window.SetStatusText(kLegacy);
    expectTodaysLook();
}

TEST(LimitsWindow, BoxesShowTheLevelOfTheRecordOnScreenAndAFrameMarksTheSelection) {
    LimitsWindow f;
    f.window.show();
    const QColor green = LevelColour(LimitLevel::Green);
    const QColor yellow = LevelColour(LimitLevel::Yellow);
    const QColor red = LevelColour(LimitLevel::Red);
    // Told apart at a glance, and none of them the selection's colour or white.
    for (const QColor& colour : {green, yellow, red}) {
        EXPECT_NE(colour, kSelectedBox);
        EXPECT_NE(colour, QColor(Qt::white));
    }
    // Each pair differs, so the three levels can be told apart.
    EXPECT_TRUE(green != yellow && yellow != red && red != green);

    // Tallies of each level seen, indexed by LimitLevel's value; all four levels must turn up.
    int seen[4] = {};
    for (int n = 1; n <= 24; ++n) {
        // Moving the navigator repaints the sheet for record n before the colours are read.
        f.window.Navigator()->setValue(n);
        const auto expected = ExpectedLevels(f.session, n);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(BoxColour(f.window.ValueBox(kLimited[i])), LevelColour(expected[i]))
                << "record " << n << " channel " << kLimited[i];
            ++seen[static_cast<int>(expected[i])];
        }
        // Channels without limits stay white, the selected one included.
        EXPECT_EQ(BoxColour(f.window.ValueBox(15)), QColor(Qt::white));
        EXPECT_EQ(BoxColour(f.window.ValueBox(23)), QColor(Qt::white));
    }
    EXPECT_GT(seen[static_cast<int>(LimitLevel::Green)], 0);
    EXPECT_GT(seen[static_cast<int>(LimitLevel::Yellow)], 0);
    EXPECT_GT(seen[static_cast<int>(LimitLevel::Red)], 0);
    EXPECT_GT(seen[static_cast<int>(LimitLevel::None)], 0);  // UHF records above 12

    // The frame lies over the selected box and follows the selection across frames.
    SelectionFrame* mark = f.window.SelectionMark();
    EXPECT_TRUE(mark->isVisible());
    // The frame is a sibling of the box, with the same parent and the same rectangle.
    EXPECT_EQ(mark->parentWidget(), f.window.ValueBox(15)->parentWidget());
    EXPECT_EQ(mark->geometry(), f.window.ValueBox(15)->geometry());
    f.window.ChannelSelector(56)->click();
    // Selecting a UHF channel moves the frame into the UHF frame.
    EXPECT_EQ(mark->parentWidget(), static_cast<QWidget*>(f.window.UhfFrame()));
    EXPECT_EQ(mark->geometry(), f.window.ValueBox(56)->geometry());
    f.window.Navigator()->setValue(2);
    EXPECT_EQ(BoxColour(f.window.ValueBox(56)), red);  // the level shows under the frame
    // The frame is drawn: its colour on the box's edge, the level's colour inside.
    const QImage picture = f.window.CaptureClientArea();
    // The box's origin is mapped to client-area coordinates, since the picture is of the client
    // area.
    const QPoint box = f.window.ValueBox(56)->mapTo(f.window.ClientArea(), QPoint(0, 0));
    // Columns 0 and 1 of the box belong to the frame, while 3 pixels in from the right edge the
    // red fill shows.
    EXPECT_EQ(picture.pixelColor(box + QPoint(0, 9)), SelectionFrame::kColour);
    EXPECT_EQ(picture.pixelColor(box + QPoint(1, 9)), SelectionFrame::kColour);
    EXPECT_EQ(picture.pixelColor(box + QPoint(f.window.ValueBox(56)->width() - 3, 9)), red);
}

TEST(LimitsWindow, TheStatusLineCountsChannelsOutOfLimitsAfterTheLoadAndEachMove) {
    LimitsWindow f;
    // After the load, record 1 is on screen.
    auto expectedStatus = [&](int n, const QString& otherwise) {
        // Counts channels at Yellow or above, which takes in Red as well.
        const auto levels = ExpectedLevels(f.session, n);
        const int count = static_cast<int>(std::count_if(
            levels.begin(), levels.end(), [](LimitLevel l) { return l >= LimitLevel::Yellow; }));
        if (count == 0)
            return otherwise;
        // For example, two violations in record 7 give "2 channels out of limits in record 7".
        return QStringLiteral("%1 %2 out of limits in record %3")
            .arg(count)
            .arg(count == 1 ? "channel" : "channels")
            .arg(n);
    };
    // With no violation in record 1, the status keeps the path written by the load.
    EXPECT_EQ(f.window.StatusLine()->text(), expectedStatus(1, kLegacy));
    int withViolations = 0;
    int twoOrMore = 0;
    QString before = f.window.StatusLine()->text();
    for (int n = 2; n <= 24; ++n) {
        f.window.Navigator()->setValue(n);
        // A record without violations clears the count of the one before; other texts stay.
        const bool countShown = before.contains("out of limits in record");
        const QString expected = expectedStatus(n, countShown ? QString() : before);
        EXPECT_EQ(f.window.StatusLine()->text(), expected) << n;
        // Each bool adds 0 or 1.
        withViolations += expected.contains("out of limits");
        twoOrMore += expected.contains("channels out of limits");
        before = f.window.StatusLine()->text();
    }
    // More than three records must violate, and at least one must have two channels out, or the
    // checks above would prove little.
    EXPECT_GT(withViolations, 3);
    EXPECT_GT(twoOrMore, 0);
}

TEST(LimitsWindow, JumpKeysMoveToTheNextAndPreviousRecordOutOfLimitsOrWithARedValue) {
    LimitsWindow f;
    f.window.show();
    f.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));

    // The records with a violation and with a red value, worked out here.
    std::vector<int> any;
    // any holds records with a yellow or red value, and red holds those with at least one red
    // value.
    std::vector<int> red;
    for (int n = 1; n <= 24; ++n) {
        const auto levels = ExpectedLevels(f.session, n);
        if (std::any_of(levels.begin(), levels.end(),
                        [](LimitLevel l) { return l >= LimitLevel::Yellow; }))
            any.push_back(n);
        if (std::count(levels.begin(), levels.end(), LimitLevel::Red) > 0)
            red.push_back(n);
    }
    ASSERT_GE(any.size(), 3u);
    ASSERT_FALSE(red.empty());

    // Starting from record 1, F8 is pressed once more than there are violating records.
    f.window.Navigator()->setValue(1);
    std::vector<int> visited;
    for (std::size_t i = 0; i < any.size() + 1; ++i) {
        QTest::keyClick(&f.window, Qt::Key_F8);
        visited.push_back(f.window.Navigator()->value());
    }
    // F8 searches after the current record, so record 1 is skipped even if it violates, and the
    // extra press stays put. For example, any = {1, 4, 9} gives visited {4, 9, 9, 9}.
    std::vector<int> expected(any.begin() + (any.front() == 1 ? 1 : 0), any.end());
    expected.resize(visited.size(), any.back());  // stays on the last one
    EXPECT_EQ(visited, expected);
    // The press that found nothing says so in the status line.
    EXPECT_EQ(f.window.StatusLine()->text(),
              QStringLiteral("no record out of limits after record %1").arg(any.back()));

    QTest::keyClick(&f.window, Qt::Key_F8, Qt::ShiftModifier);
    // From the last violating record, Shift+F8 goes back to the one before it.
    EXPECT_EQ(f.window.Navigator()->value(), any[any.size() - 2]);

    f.window.Navigator()->setValue(1);
    QTest::keyClick(&f.window, Qt::Key_F8, Qt::ControlModifier);
    // Ctrl+F8 looks only at red values.
    EXPECT_EQ(f.window.Navigator()->value(), red.front());
    f.window.Navigator()->setValue(24);
    // From record 24, Ctrl+Shift+F8 goes back to the last record with a red value.
    QTest::keyClick(&f.window, Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.window.Navigator()->value(), red.back());

    // The items behind the keys are in the TLM File menu.
    QStringList items;
    // The TLM File menu is the bar's second item; a separator appears as an entry with empty text
    // and no shortcut.
    for (QAction* action : f.window.menuBar()->actions()[1]->menu()->actions())
        items << action->text() + "|" + action->shortcut().toString();
    EXPECT_EQ(items, (QStringList{"Write &CSV File|", "Write &UHF CSV File|", "Write &TLM File|",
                                  "&Export Records...|", "|", "&Load Limits...|",
                                  "&Next Record Out of Limits|F8",
                                  "&Previous Record Out of Limits|Shift+F8",
                                  "Next Record with a &Red Value|Ctrl+F8",
                                  "Previous Record with a Re&d Value|Ctrl+Shift+F8"}));
}

// Hovers over the box, as the user does, and answers the tooltip that brings.
QString HoverToolTip(QLineEdit* box) {
    // A ToolTip help event at 5,5 inside the box is delivered at once; the box fills in its
    // tooltip in answer, and that tooltip is read back.
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(box, &hover);
    return box->toolTip();
}

TEST(LimitsWindow, TooltipsShowTheWholeValueAndTheChannelOverTheLoad) {
    auto summary = [](const DecoderSession& session, int channel) {
        const RecordStore& store = session.Store(ChannelKind(channel));
        // Min, max and sum are taken over every record of the channel's store, whichever record is
        // on screen.
        double low = INFINITY, high = -INFINITY, sum = 0;
        for (int n = 1; n <= store.Count(); ++n) {
            const double v = store.Record(n)->values[channel];
            low = std::min(low, v);
            high = std::max(high, v);
            sum += v;
        }
        const QLocale locale;
        // The mean is rounded to three decimals, so 7421.12345 becomes 7421.123, and numbers are
        // written as GeneralNumberText writes them in the default locale.
        return QStringLiteral("over the load: min %1, max %2, mean %3 (%4 values)")
            .arg(GeneralNumberText(low, locale), GeneralNumberText(high, locale),
                 GeneralNumberText(std::round(sum / store.Count() * 1000) / 1000, locale))
            .arg(store.Count());
    };
    LimitsWindow f;
    // The limits line lists the four bounds in order and is added only for channels that have
    // limits.
    const QString voltLimits =
        "\nlimits: red below 6400, yellow below 6800, yellow above 8300, red above 8450";
    f.window.Navigator()->setValue(5);
    QLineEdit* volts = f.window.ValueBox(30);
    // The tooltip is the box text, a line break, the load summary, then the limits line.
    EXPECT_EQ(HoverToolTip(volts), volts->text() + "\n" + summary(f.session, 30) + voltLimits);
    EXPECT_TRUE(summary(f.session, 30).startsWith("over the load: min 6604, max 8298"));
    QLineEdit* clock = f.window.ValueBox(0);
    // The whole value, where the box shows it shortened.
    EXPECT_EQ(HoverToolTip(clock), f.window.SheetTexts()[0].value + "\n" + summary(f.session, 0));
    QLineEdit* uhf = f.window.ValueBox(57);
    EXPECT_EQ(HoverToolTip(uhf), uhf->text() + "\n" + summary(f.session, 57));
    // The UHF summary covers only the 12 UHF records.
    EXPECT_TRUE(uhf->toolTip().contains("(12 values)"));
    // The summary is of the whole load, whichever record is on screen; a new load has its own.
    f.window.Navigator()->setValue(6);
    EXPECT_EQ(HoverToolTip(volts), volts->text() + "\n" + summary(f.session, 30) + voltLimits);
    // Opening the KISS recording replaces the load and the summaries follow it, so channel 30 now
    // has 36 values.
    f.commands.OpenPaths({QStringLiteral(MORVANE_TEST_DATA "/grsatellites-2026.kss")});
    EXPECT_EQ(HoverToolTip(volts), volts->text() + "\n" + summary(f.session, 30) + voltLimits);
    EXPECT_TRUE(volts->toolTip().contains("(36 values)"));
    // An empty box has nothing to tell.
    f.window.ClearValueBoxes();
    // With the box empty, the tooltip is empty too.
    EXPECT_EQ(HoverToolTip(volts), "");
}

TEST(LimitsWindow, TheChartGetsTheSelectedChannelsLimits) {
    LimitsWindow f;
    // Channel 15, which is selected at start, has no limits.
    EXPECT_FALSE(f.window.Chart()->Limits());  // channel 15 has none
    f.window.ChannelSelector(30)->click();
    ASSERT_TRUE(f.window.Chart()->Limits());
    // Selecting channel 30 hands the chart its four bounds.
    EXPECT_EQ(*f.window.Chart()->Limits(), (ChannelLimits{6400, 6800, 8300, 8450}));
    f.window.ChannelSelector(56)->click();
    EXPECT_EQ(f.window.Chart()->Limits()->redLow, -30);
}

TEST(LimitsWindow, LimitsComeFromBesideTheProgramTheMenuAndTheCommandLine) {
    // limits.ini beside the program, with a bad line.
    QTemporaryDir folder;
    // The first line is good, the second names an unknown channel, and the third has 2 bounds
    // instead of 4.
    const QString beside =
        WriteFile(folder, "limits.ini", "30 = 6400, 6800, 8300, 8450\nfoo = 1,2,3,4\n22 = 1,2\n");
    // Given the folder, the fixture reads limits.ini from it while the window is built.
    WindowFixture f(folder.path());
    EXPECT_TRUE(f.window.Limits()[30].has_value());
    EXPECT_EQ(LimitedChannelCount(f.window.Limits()), 1);
    // The status line shows the first problem and how many more there are, and the tooltip lists
    // them all.
    EXPECT_EQ(f.window.StatusLine()->text(), beside + ":2: unknown channel 'foo' (and 1 more)");
    EXPECT_EQ(f.window.StatusLine()->toolTip(),
              beside + ":2: unknown channel 'foo'\n" + beside +
                  ":3: expected 4 bounds separated by commas (red_low, yellow_low, "
                  "yellow_high, red_high), found 2");

    // Load Limits... asks with its own filter; cancelling or a file that cannot be read keeps
    // the limits in force.
    f.dialog.answer = {};
    f.commands.LoadLimits();
    // The dialog was asked with the limits filter even though the answer was a cancel.
    EXPECT_EQ(f.dialog.filters.back(), "Limits Files (*.ini);;All Files (*)");
    EXPECT_TRUE(f.window.Limits()[30].has_value());
    f.dialog.answer = {folder.filePath("missing.ini")};
    f.commands.LoadLimits();
    EXPECT_TRUE(f.window.Limits()[30].has_value());
    EXPECT_EQ(f.window.StatusLine()->text(),
              "Could not read " + folder.filePath("missing.ini") + ": No such file or directory");
    // A line with only the red low bound filled in is accepted.
    const QString other = WriteFile(folder, "other.ini", "56 = -30,,,\n");
    f.dialog.answer = {other};
    FindAction(f.window, "LoadLimits")->trigger();  // through the menu and the wiring
    // The new file replaces the whole table, so channel 30's limits are gone.
    EXPECT_FALSE(f.window.Limits()[30].has_value());
    EXPECT_TRUE(f.window.Limits()[56].has_value());
    // One channel, with the noun in the singular.
    EXPECT_EQ(f.window.StatusLine()->text(), "limits for 1 channel from " + other);

    // The command line: --limits FILE among the recordings.
    const struct {
        QStringList arguments;
        QStringList files;
        std::optional<QString> limits;
        bool error;
    } lines[] = {
        {{"a.txt", "--limits", "l.ini", "b.kss"}, {"a.txt", "b.kss"}, "l.ini", false},
        {{"--limits=l.ini"}, {}, "l.ini", false},
        {{"a.txt"}, {"a.txt"}, std::nullopt, false},
        {{"a.txt", "--limits"}, {"a.txt"}, std::nullopt, true},
    };
    // --limits takes the next argument or the text after =; with nothing after it, the parse
    // reports an error and still keeps the files.
    for (const auto& line : lines) {
        const WindowArguments parsed = ParseWindowArguments(line.arguments);
        EXPECT_EQ(parsed.files, line.files);
        EXPECT_EQ(parsed.limitsPath, line.limits);
        EXPECT_EQ(!parsed.error.isEmpty(), line.error);
    }
}

// "morvane --limits FILE RECORDING": the load's own messages must not hide what is wrong with
// the limits file; it is said as Load Limits... says it, on standard error too.
TEST(LimitsWindow, ProblemsOfTheCommandLinesLimitsFileAreStillShownAfterTheLoad) {
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("missing.ini"));
    const QString bad =
        WriteFile(folder, "bad.ini", "22 = -20, -10, 40, 50\nfoo = 1,2,3,4\n22 = 1,2\n");
    const QString badFirst = bad + ":2: unknown channel 'foo'";
    const struct {
        QString path;
        QString status;
        QString toolTip;
        std::string err;
    } cases[] = {
        {missing, "Could not read " + missing + ": No such file or directory",
         "Could not read " + missing + ": No such file or directory",
         "morvane: Could not read " + missing.toStdString() + ": No such file or directory\n"},
        {bad, badFirst + " (and 1 more)",
         badFirst + "\n" + bad +
             ":3: expected 4 bounds separated by commas (red_low, yellow_low, "
             "yellow_high, red_high), found 2",
         "morvane: " + badFirst.toStdString() + "\nmorvane: " + bad.toStdString() +
             ":3: expected 4 bounds separated by commas (red_low, yellow_low, yellow_high, "
             "red_high), found 2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        WindowFixture f;
        WindowArguments arguments;
        arguments.files = {kLegacy};
        arguments.limitsPath = c.path;
        std::ostringstream err;
        // OpenCommandLine loads the limits and the recordings and writes limit problems to err,
        // each prefixed with the program name.
        OpenCommandLine(f.commands, f.window, arguments, err);
        EXPECT_EQ(f.session.epsStore.Count(), 24);
        // After the load, the status line still shows the limits problem: the first one, with a
        // count of the rest.
        EXPECT_EQ(f.window.StatusLine()->text(), c.status);
        EXPECT_EQ(f.window.StatusLine()->toolTip(), c.toolTip);
        // On standard error each problem gets its own line.
        EXPECT_EQ(err.str(), c.err);
        // Said once in the log, however often the status line shows it.
        int logged = 0;
        // The status text appears in exactly one log entry.
        for (const MessageLog::Entry& entry : f.window.Messages().Entries())
            logged += entry.text == c.status;
        EXPECT_EQ(logged, 1);
    }

    // A good file says nothing on standard error and leaves the status line to the load.
    WindowFixture f;
    WindowArguments arguments;
    arguments.files = {kLegacy};
    arguments.limitsPath = WriteFile(folder, "good.ini", kLimits);
    std::ostringstream err;
    OpenCommandLine(f.commands, f.window, arguments, err);
    // Nothing goes to err, the limits are in force, and the status line holds the load's own text
    // rather than the limits summary.
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(f.window.Limits()[22].has_value());
    EXPECT_FALSE(f.window.StatusLine()->text().startsWith("limits for"));
}

TEST(LimitsWindow, LimitsLoadedBeforeAnyRecordLeaveTheEmptySheetAsItWas) {
    QTemporaryDir folder;
    WriteFile(folder, "limits.ini", kLimits);
    WindowFixture f(folder.path());
    for (int c = 0; c < kChannelCount; ++c)
        EXPECT_EQ(BoxColour(f.window.ValueBox(c)), QColor(240, 240, 240));
    EXPECT_FALSE(f.window.SelectionMark()->isVisible());
    // Limits that go away take the colours with them.
    f.dialog.answer = {kLegacy};
    f.commands.OpenTextFiles();
    // isVisibleTo is used because the window was never shown, so isVisible would be false for
    // every child.
    EXPECT_TRUE(f.window.SelectionMark()->isVisibleTo(&f.window));
    // An empty table removes the limits: the frame hides and the colours return to white, with the
    // selection colour on channel 15.
    f.window.SetLimits(LimitTable{});
    EXPECT_FALSE(f.window.SelectionMark()->isVisibleTo(&f.window));
    for (int c = 0; c < kChannelCount; ++c)
        EXPECT_EQ(BoxColour(f.window.ValueBox(c)), c == 15 ? kSelectedBox : QColor(Qt::white));
}

}  // namespace
}  // namespace morvane
