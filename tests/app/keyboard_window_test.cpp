/*
 * Drives the main window from the keyboard only: access keys in the menus, F10 and Alt moving into
 * the menu bar, the Tab order through the sheet, Space and Ctrl+Space on channel selectors, and
 * Escape closing the info and messages windows. The window must be shown and active first, because
 * Press sends each key to QApplication's focus widget, just as a user's key would arrive. After
 * each key the checks follow the focus, the active popup, and the style's underline hint.
 */
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "sheet/history_chart.h"
#include "sheet/info_window.h"
#include "sheet/messages_window.h"
#include "sheet/sheet_layout.h"
#include "window_test_support.h"

namespace morvane {
namespace {

using testing::WindowFixture;

// The window shown and active, as the user has it in front of them.
void Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Keys go where the user's keys go: to the widget with the focus.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Without a focus widget there is nothing to deliver the key to, so the helper stops here.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

bool Underlined(QWidget* widget) {
    // The style reports whether it draws access-key underlines for this widget at this moment,
    // which changes as the menu bar gains and loses the keyboard.
    return widget->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, widget) != 0;
}

// The colour just inside the left edge of a menu bar's item.
QColor ItemBackground(QMenuBar* bar, int item) {
    const QRect place = bar->actionGeometry(bar->actions()[item]);
    // Renders the bar off screen and samples a pixel 2 in from the item's left edge at its mid
    // height, away from the text.
    return bar->grab().toImage().pixelColor(place.left() + 2, place.center().y());
}

TEST(KeyboardWindow, EveryMenuAndItemHasAnAccessKeyOfItsOwnInItsMenu) {
    WindowFixture f;
    // The bar itself, each of its drop-down menus and the chart's context menu are all checked the
    // same way.
    std::vector<QWidget*> menus{f.window.menuBar()};
    for (QAction* action : f.window.menuBar()->actions()) {
        if (action->menu() != nullptr)
            menus.push_back(action->menu());
    }
    // BuildContextMenu hands over a new menu, and the unique_ptr deletes it when the test ends.
    const std::unique_ptr<QMenu> chartMenu(f.window.Chart()->BuildContextMenu());
    menus.push_back(chartMenu.get());
    for (QWidget* menu : menus) {
        std::set<QKeySequence> keys;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // mnemonic() reads the key after the & in the text; an empty result means the item has
            // no access key.
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            EXPECT_FALSE(key.isEmpty()) << action->text().toStdString();
            // insert fails on a key already taken, and the set is rebuilt for each menu, so
            // clashes count only within one menu.
            EXPECT_TRUE(keys.insert(key).second)
                << action->text().toStdString() << " shares " << key.toString().toStdString();
        }
    }
}

TEST(KeyboardWindow, F10AndAltGiveTheMenuBarTheKeyboardAndUnderlineTheKeysOnlyThen) {
    WindowFixture f;
    Activate(f.window);
    QMenuBar* bar = f.window.menuBar();
    QWidget* sheetStart = f.window.ChannelSelector(0);
    // On activation the focus starts on channel 0's selector, the first widget of the sheet.
    ASSERT_EQ(QApplication::focusWidget(), sheetStart);
    EXPECT_FALSE(Underlined(bar));
    EXPECT_FALSE(Underlined(bar->actions()[0]->menu()));

    // File's background is taken before F10, so a marked item can be told from an unmarked one
    // afterwards.
    const QColor unmarked = ItemBackground(bar, 0);
    Press(Qt::Key_F10);
    EXPECT_EQ(QApplication::focusWidget(), bar);
    EXPECT_EQ(bar->activeAction(), bar->actions()[0]);  // File
    EXPECT_TRUE(Underlined(bar));
    // The active item is painted in the palette's highlight colour, while the next item looks as
    // before.
    EXPECT_EQ(ItemBackground(bar, 0), bar->palette().color(QPalette::Highlight));
    EXPECT_EQ(ItemBackground(bar, 1), unmarked);
    Press(Qt::Key_F10);  // again: back to the sheet
    EXPECT_EQ(QApplication::focusWidget(), sheetStart);
    EXPECT_FALSE(Underlined(bar));

    // Along the bar to "Messages", which opens its window.
    Press(Qt::Key_F10);
    // Two steps right from File reach the third item, Messages.
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    EXPECT_EQ(bar->activeAction()->objectName(), "MnuMessages");
    Press(Qt::Key_Return);
    ASSERT_NE(f.window.MessagesView(), nullptr);
    EXPECT_TRUE(f.window.MessagesView()->isVisible());
    f.window.MessagesView()->close();
    // The main window is activated again, and the focus is back on the sheet where it was.
    Activate(f.window);
    EXPECT_EQ(QApplication::focusWidget(), sheetStart);

    // Alt underlines while it is held; a tap of it is the same as F10.
    QTest::keyPress(sheetStart, Qt::Key_Alt);
    EXPECT_TRUE(Underlined(bar));
    // Releasing Alt with no other key in between moves the focus to the bar.
    QTest::keyRelease(sheetStart, Qt::Key_Alt);
    EXPECT_EQ(QApplication::focusWidget(), bar);
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), sheetStart);
    EXPECT_FALSE(Underlined(bar));

    // Alt and a menu's letter open it, underlined; Escape closes it, and again leaves the bar.
    Press(Qt::Key_T, Qt::AltModifier);
    // The bar's second item is the menu Alt+T opened.
    QMenu* tlm = bar->actions()[1]->menu();
    EXPECT_EQ(QApplication::activePopupWidget(), tlm);
    EXPECT_TRUE(Underlined(tlm));
    // Escape goes to the open popup itself, which closes it and leaves the bar active.
    QTest::keyClick(tlm, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), sheetStart);
}

TEST(KeyboardWindow, TabGoesThroughTheSheetInReadingOrderThenChartNavigatorBAndS) {
    WindowFixture f;
    // The snapshot button is offered here so that it is visible and ends the chain.
    f.window.SetSnapshotButtonOffered(true);
    Activate(f.window);
    std::vector<QWidget*> chain;
    // Each channel contributes its selector and then its value box, in the order
    // TabOrderOfChannels gives.
    for (const int channel : TabOrderOfChannels()) {
        chain.push_back(f.window.ChannelSelector(channel));
        chain.push_back(f.window.ValueBox(channel));
    }
    chain.insert(chain.end(), {f.window.Chart(), f.window.Navigator(), f.window.ChartTypeBox(),
                               f.window.SnapshotButton()});
    // 64 channels give 128 entries, and the chart, navigator, chart type box and snapshot button
    // make 132.
    ASSERT_EQ(chain.size(), 132u);                        // not the status line and the counter
    EXPECT_EQ(chain[2], f.window.ChannelSelector(3));     // down the first EPS column
    // Index 34 is the 18th channel in the order, so the first column holds 17 channels.
    EXPECT_EQ(chain[34], f.window.ChannelSelector(1));    // then the second
    // Index 100 is the 51st channel, so 50 EPS entries come before the UHF frame.
    EXPECT_EQ(chain[100], f.window.ChannelSelector(52));  // UHF after the EPS frame

    ASSERT_EQ(QApplication::focusWidget(), chain.front());
    // i runs up to chain.size(), so the last Tab, pressed on the snapshot button, must wrap to the
    // first selector.
    for (std::size_t i = 1; i <= chain.size(); ++i) {
        Press(Qt::Key_Tab);
        const QWidget* expected = chain[i % chain.size()];  // round to the start
        ASSERT_EQ(QApplication::focusWidget(), expected)
            << "step " << i << ": " << QApplication::focusWidget()->objectName().toStdString()
            << " instead of " << expected->objectName().toStdString();
    }
    // Shift+Tab from the first selector goes back round to the end of the chain.
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.window.SnapshotButton());
}

TEST(KeyboardWindow, SpacePicksTheFocusedSelectorAndCtrlSpaceAddsItToTheChart) {
    WindowFixture f;
    Activate(f.window);
    // TabFocusReason gives the selector focus the way Tab would.
    f.window.ChannelSelector(42)->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);
    EXPECT_EQ(f.session.selectedChannel, 42);
    EXPECT_TRUE(f.window.ChannelSelector(42)->isChecked());
    // The chart frame takes the selected channel's name as its title.
    EXPECT_EQ(f.window.ChartFrame()->title(), "SNS #2 Temp (C)");
    EXPECT_EQ(f.window.ChartChannels(), (std::vector<int>{42}));
    Press(Qt::Key_Space);  // the selected one stays selected
    EXPECT_TRUE(f.window.ChannelSelector(42)->isChecked());

    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);  // past the value box to the selector below
    ASSERT_EQ(QApplication::focusWidget(), f.window.ChannelSelector(46));
    // Ctrl+Space adds the focused channel to the chart and checks its selector, yet the session's
    // selected channel stays 42.
    Press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(f.session.selectedChannel, 42);
    EXPECT_EQ(f.window.ChartChannels(), (std::vector<int>{42, 46}));
    EXPECT_TRUE(f.window.ChannelSelector(46)->isChecked());
}

TEST(KeyboardWindow, EscapeClosesTheInfoAndMessagesWindows) {
    WindowFixture f;
    f.commands.ShowInfo();
    InfoWindow* info = f.commands.Info();
    ASSERT_NE(info, nullptr);
    Activate(*info);
    // Escape closes the info window, and once deferred deletions run, Info() is null.
    QTest::keyClick(info, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.commands.Info(), nullptr);

    f.window.ShowMessages();
    MessagesWindow* messages = f.window.MessagesView();
    Activate(*messages);
    Press(Qt::Key_Escape);
    // Escape only hides the messages window; the object is still there to query.
    EXPECT_FALSE(messages->isVisible());
}

}  // namespace
}  // namespace morvane
