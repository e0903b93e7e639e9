/*
 * Builds and runs the main sheet window. It holds two beacon frames filled by a SheetPanel, a
 * chart frame with the history chart and its chart-type box, a record navigator, a read-only
 * status line, and menus whose commands mostly leave as request signals. The selected channel
 * lives in the shared session, chartSet_ decides which channels are charted, and RedrawChart draws
 * them. Each move of the navigator runs through NavigatorChanged to the chart's marked row and to
 * ShowRecord, which fills the values, the limits status and the time labels. Status texts can also
 * be logged to a message list, shown in a window made on first use.
 */
#include "sheet/main_window.h"

#include <optional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include "core/channel_catalogue.h"
#include "core/version.h"
#include "limits/limit_texts.h"
#include "sheet/channel_chart.h"
#include "sheet/history_chart.h"
#include "sheet/keyboard_access.h"
#include "sheet/messages_window.h"
#include "sheet/sheet_font.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_style.h"
#include "texts/channel_texts.h"
#include "texts/qt_text.h"
#include "texts/station_texts.h"

namespace morvane {

namespace {

// The channel that SelectDefaultChannel checks and selects after a load.
constexpr int kSelectedAfterLoad = 15;
const QColor kFrameCaption(128, 128, 128);

// One caption per channel, handed to SheetFont when the sheet font is chosen.
QStringList Captions() {
    QStringList captions;
    for (int channel = 0; channel < kChannelCount; ++channel)
        captions << ChannelCaption(channel);
    return captions;
}

}  // namespace

// Order matters: BuildControls makes the frames SheetPanel needs, and the menus and the chart must
// exist before BuildKeyboardAccess styles them and builds the tab chain.
MainWindow::MainWindow(DecoderSession& session, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      session_(session) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ToQString(kProgramName));
    setAcceptDrops(true);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, kSheetBackground);
    client->setPalette(palette);
    client->setFixedSize(Px(10665), Px(11940));
    setCentralWidget(client);

    BuildControls(client);
    panel_ = new SheetPanel(session_, client, epsFrame_, uhfFrame_);
    connect(panel_, &SheetPanel::ChannelClicked, this, &MainWindow::SelectChannel);
    connect(panel_, &SheetPanel::ChannelControlClicked, this, &MainWindow::ToggleChartChannel);
    BuildMenus();
    ConnectChart();
    BuildKeyboardAccess();
    // The window takes the client area's fixed size and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::BuildKeyboardAccess() {
    // One style object, owned by the window, serves the menu bar, each of its menus and the
    // chart's menus. A menu added later would not get it.
    auto* keyStyle = new AccessKeyStyle();
    keyStyle->setParent(this);
    menuBar()->setStyle(keyStyle);
    for (QAction* action : menuBar()->actions()) {
        if (action->menu() != nullptr)
            action->menu()->setStyle(keyStyle);
    }
    chart_->SetMenuStyle(keyStyle);

    auto* menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("MenuBarKey"));
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    menuKey->setShortcutContext(Qt::WindowShortcut);
    addAction(menuKey);
    // F10 works anywhere in the window and toggles the menu bar's keyboard mode.
    connect(menuKey, &QAction::triggered, this, [this] { ToggleMenuBarKeyboard(*menuBar()); });

    // The two lines only report: a click still reaches their text, Tab passes them by.
    statusLine_->setFocusPolicy(Qt::ClickFocus);
    RecordCounter()->setFocusPolicy(Qt::ClickFocus);
    // Tab runs through the panel's own chain, then the chart, the navigator, the chart-type box
    // and the snapshot button.
    std::vector<QWidget*> chain = panel_->TabChain();
    chain.insert(chain.end(), {chart_, Navigator(), chartTypeBox_, snapshotButton_});
    ChainTabOrder(chain);
    chain.front()->setFocus(Qt::OtherFocusReason);  // the window opens at the sheet's start
}

void MainWindow::BuildControls(QWidget* client) {
    const QFont sheetFont = SheetFont(8.25, Captions(), Px(1935) - 18);
    client->setFont(sheetFont);
    // The bold font is sized from a sample of the longest time-span text and that label's width.
    const QFont boldFont =
        SheetFont(8.25, {QStringLiteral("time span: 2026-12-31 23:59:59 -> 2026-12-31 23:59:59")},
                  Px(5535), true);

    auto* sheetStyle = new SheetStyle();
    sheetStyle->setParent(this);
    // Every frame gets the bold font, the sheet style and a grey caption.
    auto makeFrame = [&](const char* name, const QString& title, const QRect& place) {
        auto* frame = new QGroupBox(title, client);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setGeometry(place);
        frame->setFont(boldFont);
        frame->setStyle(sheetStyle);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::WindowText, kFrameCaption);
        frame->setPalette(palette);
        return frame;
    };
    epsFrame_ = makeFrame("Frame2", QStringLiteral("EPS beacon"), TwipsRect(120, 120, 10455, 4455));
    uhfFrame_ =
        makeFrame("Frame3", QStringLiteral("UHF beacon"), TwipsRect(120, 4680, 10455, 1575));

    timeSpanLabel_ = new QLabel(client);
    timeSpanLabel_->setObjectName(QStringLiteral("Label3"));
    timeSpanLabel_->setGeometry(TwipsRect(240, 6360, 5535, 255));
    timeSpanLabel_->setFont(boldFont);
    timeSpanLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    obcTimeLabel_ = new QLabel(client);
    obcTimeLabel_->setObjectName(QStringLiteral("Label4"));
    obcTimeLabel_->setGeometry(TwipsRect(6840, 6360, 3615, 255));
    obcTimeLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    chartFrame_ = new QGroupBox(client);
    chartFrame_->setObjectName(QStringLiteral("Frame1"));
    chartFrame_->setGeometry(TwipsRect(120, 6720, 10455, 4695));
    QFont chartTitleFont = sheetFont;
    // The chart title keeps its proportion to the sheet font: an 8.25-point sheet font gives a
    // 9.75-point title.
    chartTitleFont.setPointSizeF(sheetFont.pointSizeF() * 9.75 / 8.25);
    chartTitleFont.setBold(true);
    chartFrame_->setFont(chartTitleFont);
    chartFrame_->setStyle(sheetStyle);

    chart_ = new HistoryChart(chartFrame_);
    chart_->setObjectName(QStringLiteral("MSChart1"));
    chart_->setGeometry(TwipsRect(120, 240, 10215, 4335));
    chart_->setFont(sheetFont);
    chart_->setToolTip(QStringLiteral("graphical value"));

    // Starts checked. RedrawChart reads the box on every draw, so a click needs only a redraw.
    chartTypeBox_ = new QCheckBox(QStringLiteral("B"), chartFrame_);
    chartTypeBox_->setObjectName(QStringLiteral("Check1"));
    chartTypeBox_->setGeometry(TwipsRect(9840, 4320, 375, 255));
    chartTypeBox_->setFont(sheetFont);
    chartTypeBox_->setStyle(sheetStyle);
    chartTypeBox_->setChecked(true);
    // The box lies over the chart's bottom-right corner and was created after the chart; raise
    // keeps it on top.
    chartTypeBox_->raise();
    connect(chartTypeBox_, &QCheckBox::clicked, this, &MainWindow::RedrawChart);

    snapshotButton_ = new QPushButton(QStringLiteral("S"), client);
    snapshotButton_->setObjectName(QStringLiteral("Command1"));
    snapshotButton_->setGeometry(TwipsRect(120, 11520, 495, 315));
    connect(snapshotButton_, &QPushButton::clicked, this, &MainWindow::SnapshotRequested);

    statusLine_ = new QLineEdit(client);
    statusLine_->setObjectName(QStringLiteral("Text4"));
    statusLine_->setGeometry(TwipsRect(720, 11520, 7215, 285));
    statusLine_->setFrame(false);
    statusLine_->setReadOnly(true);
    QPalette statusPalette = statusLine_->palette();
    statusPalette.setColor(QPalette::Text, QColor(128, 128, 128));
    statusPalette.setColor(QPalette::Base, kSheetBackground);
    statusLine_->setPalette(statusPalette);
    statusLine_->installEventFilter(this);  // a click opens the message log

    navigator_ = new RecordNavigator(client);
    connect(navigator_, &RecordNavigator::Moved, this, [this] { NavigatorChanged(); });
}

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("MnuFile"));
    openKiss_ =
        file->addAction(QStringLiteral("Open &KISS File"), this, &MainWindow::OpenKissRequested);
    openKiss_->setObjectName(QStringLiteral("MnuOpenKISS"));
    openText_ = file->addAction(QStringLiteral("Open &Text File (gr-satellites)"), this,
                                &MainWindow::OpenTextRequested);
    openText_->setObjectName(QStringLiteral("MenuFileOpen"));
    openSatnogs_ = file->addAction(QStringLiteral("Open &SatNOGS Export"), this,
                                   &MainWindow::OpenSatnogsRequested);
    openSatnogs_->setObjectName(QStringLiteral("MnuOpenSatNOGS"));
    connect_ = file->addAction(QStringLiteral("&Connect to KISS Server..."), this,
                               &MainWindow::ConnectRequested);
    connect_->setObjectName(QStringLiteral("MnuConnect"));
    disconnect_ =
        file->addAction(QStringLiteral("&Disconnect"), this, &MainWindow::DisconnectRequested);
    disconnect_->setObjectName(QStringLiteral("MnuDisconnect"));
    // Disconnect is offered only while connected; SetLiveConnected switches it.
    disconnect_->setEnabled(false);
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &MainWindow::ExitRequested);
    exit->setObjectName(QStringLiteral("MenuFileExit"));

    QMenu* tlm = bar->addMenu(QStringLiteral("&TLM File"));
    tlm->setObjectName(QStringLiteral("MnuSettings"));
    tlm->addAction(QStringLiteral("Write &CSV File"), this, &MainWindow::WriteCsvRequested)
        ->setObjectName(QStringLiteral("WriteCSVFile"));
    tlm->addAction(QStringLiteral("Write &UHF CSV File"), this, &MainWindow::WriteUhfCsvRequested)
        ->setObjectName(QStringLiteral("WriteUHFCSVFile"));
    tlm->addAction(QStringLiteral("Write &TLM File"), this, &MainWindow::WriteTlmRequested)
        ->setObjectName(QStringLiteral("WriteTLMFile"));
    tlm->addAction(QStringLiteral("&Export Records..."), this, &MainWindow::ExportRecordsRequested)
        ->setObjectName(QStringLiteral("MnuExportRecords"));
    tlm->addSeparator();
    tlm->addAction(QStringLiteral("&Load Limits..."), this, &MainWindow::LoadLimitsRequested)
        ->setObjectName(QStringLiteral("LoadLimits"));
    // The table and jumpActions_ are walked by the same index, so they must have the same length.
    const struct {
        const char* name;
        const char* text;
        QKeySequence keys;
        int direction;
        LimitLevel atLeast;
    } jumps[] = {
        {"NextOutOfLimits", "&Next Record Out of Limits", QKeySequence(Qt::Key_F8), 1,
         LimitLevel::Yellow},
        {"PreviousOutOfLimits", "&Previous Record Out of Limits",
         QKeySequence(Qt::SHIFT | Qt::Key_F8), -1, LimitLevel::Yellow},
        {"NextRed", "Next Record with a &Red Value", QKeySequence(Qt::CTRL | Qt::Key_F8), 1,
         LimitLevel::Red},
        {"PreviousRed", "Previous Record with a Re&d Value",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F8), -1, LimitLevel::Red},
    };
    for (std::size_t i = 0; i < jumpActions_.size(); ++i) {
        const auto& jump = jumps[i];
        // The lambda copies its entry, because the table is gone once the function returns.
        QAction* action = tlm->addAction(QString::fromLatin1(jump.text), this, [this, jump] {
            JumpToRecordOutOfLimits(jump.direction, jump.atLeast);
        });
        action->setObjectName(QString::fromLatin1(jump.name));
        action->setShortcut(jump.keys);
        // Disabled until SetLimits finds limits loaded.
        action->setEnabled(false);
        jumpActions_[i] = action;
    }

    // Messages and Info sit directly on the menu bar, without a menu.
    QAction* messages =
        bar->addAction(QStringLiteral("&Messages"), this, &MainWindow::ShowMessages);
    messages->setObjectName(QStringLiteral("MnuMessages"));
    QAction* info = bar->addAction(QStringLiteral("&Info"), this, &MainWindow::InfoRequested);
    info->setObjectName(QStringLiteral("MnuInfo"));
}

void MainWindow::ConnectChart() {
    // Nothing of the chart goes under the chart-type box in its corner.
    const QRect box = chartTypeBox_->geometry().translated(-chart_->pos());
    chart_->SetReservedCorner(QSize(chart_->width() - box.left(), chart_->height() - box.top()));
    connect(chart_, &HistoryChart::RowClicked, this,
            [this](int row) { navigator_->SetValue(row); });

    auto* goTo = new QAction(QStringLiteral("&Go to Record..."), this);
    goTo->setObjectName(QStringLiteral("GoToRecord"));
    goTo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    goTo->setShortcutContext(Qt::WindowShortcut);
    addAction(goTo);  // the shortcut works anywhere in the window
    connect(goTo, &QAction::triggered, this, &MainWindow::GoToRecordRequested);
    auto* save = new QAction(QStringLiteral("Save Chart as P&NG/SVG..."), this);
    save->setObjectName(QStringLiteral("SaveChart"));
    connect(save, &QAction::triggered, this, &MainWindow::SaveChartRequested);
    // Both actions also appear in the chart's context menu; only Go to Record has a shortcut.
    chart_->AddContextAction(goTo);
    chart_->AddContextAction(save);
}

void MainWindow::InitChannels() {
    panel_->InitChannels();
}

void MainWindow::ClearValueBoxes() {
    panel_->Clear();
}

void MainWindow::RedrawChart() {
    // chartSet_ is brought up to the current selection before its channels and colour slots are
    // read.
    chartSet_.Follow(session_.selectedChannel);
    chartDrawer_.Draw(*chart_, session_, chartSet_.Channels(), chartTypeBox_->isChecked(),
                      chartSet_.ColourSlots());
    const int channel = session_.selectedChannel;
    // The chart shows only the selected channel's limits. A selection outside the channel range
    // clears them.
    chart_->SetLimits(channel >= 0 && channel < kChannelCount ? Limits()[channel] : std::nullopt);
}

void MainWindow::ApplySelection(int channel) {
    // Shows the selection everywhere without redrawing; callers redraw when they are done.
    session_.selectedChannel = channel;
    chartFrame_->setTitle(ChannelChartTitle(channel));
    panel_->Select(channel);
}

void MainWindow::SelectChannel(int channel) {
    ApplySelection(channel);
    // Another set of channels needs its own value axis; the zoom of the x axis stays.
    if (chartSet_.ChartAlone(channel))
        chart_->FitValues();
    RedrawChart();
}

void MainWindow::ToggleChartChannel(int channel) {
    using Kind = ChartChannelSet::Change::Kind;
    const ChartChannelSet::Change change = chartSet_.Toggle(channel);
    // Each kind of change sets the channel's check box to match. First returns early because
    // SelectChannel already redraws. Stays and Refused return early and leave the chart as it was.
    switch (change.kind) {
        case Kind::First:
            panel_->SetChecked(channel, true);
            SelectChannel(channel);
            return;
        case Kind::Stays:
        case Kind::Refused:
            // A channel that stays remains checked, and a refused one is unchecked. Either way the
            // message goes to the status line and the log.
            panel_->SetChecked(channel, change.kind == Kind::Stays);
            SetStatusText(ToQString(change.message));
            return;
        case Kind::HandedOn:
            panel_->SetChecked(channel, false);
            // The selection moves to the channel chartSet_ names, and every charted channel is
            // checked again.
            ApplySelection(change.selected);
            for (const int charted : chartSet_.Channels())
                panel_->SetChecked(charted, true);
            NavigatorChanged();  // the counter follows the selected channel's store
            break;
        case Kind::Removed:
            panel_->SetChecked(channel, false);
            break;
        case Kind::Added:
            panel_->SetChecked(channel, true);
            break;
    }
    // The charted set changed, so the value axes are refitted before drawing.
    chart_->FitValues();
    RedrawChart();
}

void MainWindow::SetLimits(const LimitTable& limits) {
    // Read before the change, so the boxes are recoloured when limits go as well as when they
    // come.
    const bool hadLimits = panel_->HasLimits();
    panel_->SetLimits(limits);
    const bool hasLimits = panel_->HasLimits();
    for (QAction* action : jumpActions_)
        action->setEnabled(hasLimits);
    // A status line about limits is cleared once no limits remain.
    if (statusShowsLimits_ && !hasLimits)
        ShowStatusOnly(QString());
    // A record is shown again only when one is shown now, that is when ShownRecord is at least 1.
    if (panel_->ShownRecord() >= 1)
        ShowRecord(panel_->ShownRecord());  // levels, tooltips and status of the new limits
    if (hasLimits || hadLimits)
        panel_->ColourBoxes();
    // The chart carries the selected channel's limits, so it is redrawn only when a channel is
    // selected.
    if (panel_->HasSelection())
        RedrawChart();
}

QString MainWindow::ValueToolTip(int channel) {
    return panel_->ValueToolTip(channel, locale());
}

void MainWindow::ShowLimitsStatus(int n) {
    const int count = ViolationCount(panel_->Levels());
    if (count > 0) {
        ShowStatusOnly(OutOfLimitsText(count, n));
        // Set after ShowStatusOnly, which clears the flag, so that the next record within limits
        // can clear this message.
        statusShowsLimits_ = true;
    } else if (statusShowsLimits_) {
        ShowStatusOnly(QString());  // the record before was out of limits, this one is not
    }
}

void MainWindow::JumpToRecordOutOfLimits(int direction, LimitLevel atLeast) {
    if (!panel_->HasLimits())
        return;
    // The search starts at the navigator's record and stops at the navigator's maximum. When
    // nothing is found, the navigator stays put and the reason is shown and logged.
    const int from = navigator_->Value();
    const std::optional<int> found =
        FindRecordOutOfLimits(session_, Limits(), from, direction, atLeast, Navigator()->maximum());
    if (found) {
        navigator_->SetValue(*found);
    } else {
        SetStatusText(NoRecordFoundText(direction, atLeast, from));
    }
}

void MainWindow::NavigatorChanged() {
    const int n = navigator_->Value();
    // The chart marks the row on every move; the record is shown only when ShowCounter returns
    // true.
    chart_->SetMarkedRow(n);
    if (navigator_->ShowCounter(session_, n))
        ShowRecord(n);
}

void MainWindow::ShowRecord(int n) {
    panel_->ShowRecord(n, locale());
    if (panel_->HasLimits())
        ShowLimitsStatus(n);
    // The time span is recomputed from the EPS store for each record, and a missing text clears
    // its label.
    timeSpan_.Update(session_.epsStore);
    timeSpanLabel_->setText(timeSpan_.Text().value_or(QString()));
    obcTimeLabel_->setText(ObcTimestampText(session_, n, locale()).value_or(QString()));
}

void MainWindow::SetNavigatorRange() {
    navigator_->SetRange(NavigatorRangeOf(session_));
}

void MainWindow::RefreshAfterLoad() {
    // The range is set before the default channel is selected, and the record is shown last.
    // processEvents then handles pending events, such as repaints, before returning.
    SetNavigatorRange();
    SelectDefaultChannel();
    NavigatorChanged();
    QCoreApplication::processEvents();
}

void MainWindow::SelectDefaultChannel() {
    // The check box is set first, so the panel shows the channel as charted as well as selected.
    panel_->SetChecked(kSelectedAfterLoad, true);
    SelectChannel(kSelectedAfterLoad);
}

void MainWindow::RefreshLive(bool selectDefaultChannel) {
    // Read before the range grows, because afterwards the navigator is no longer on the last
    // record even if it was.
    const bool onNewest = navigator_->OnLast();
    SetNavigatorRange();
    if (selectDefaultChannel)
        SelectDefaultChannel();
    else
        RedrawChart();
    // A navigator that was on the newest record follows to the new last one; otherwise it stays
    // and the current record is refreshed.
    if (onNewest && !navigator_->OnLast())
        navigator_->MoveToLast();  // shows the record through NavigatorChanged
    else
        NavigatorChanged();
}

void MainWindow::StartNewLoad() {
    ClearValueBoxes();
    timeSpanLabel_->clear();
    obcTimeLabel_->clear();
    navigator_->ClearCounterToolTip();
    {
        // No record to show yet: the counter is set below, without a detour through the sheet.
        const QSignalBlocker quiet(navigator_->Bar());
        SetNavigatorRange();
    }
    // The marker goes back to row 0, and the chart is fitted afresh for the new data.
    chart_->SetMarkedRow(0);
    chart_->Fit();
    if (panel_->HasSelection())
        RedrawChart();
    // One explicit update, once the range is in place.
    NavigatorChanged();
}

void MainWindow::GoToRecord(int n) {
    navigator_->SetValue(n);
    // The chart is also asked to show the row.
    chart_->ShowRow(n);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A click on the status line (not a drag that selects some of its text) opens the log.
    if (watched == statusLine_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        !statusLine_->hasSelectedText())
        ShowMessages();
    // No event is consumed; the log opens in addition to the line's own handling of the click.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::SetStatusText(const QString& text, const QString& details) {
    // SetStatusText shows and logs; ShowStatusOnly only shows.
    ShowStatusOnly(text, details);
    LogMessage(text, details);
}

void MainWindow::LogMessage(const QString& text, const QString& details) {
    // Messages are stamped in UTC. A visible message window is refreshed at once; a hidden one is
    // refreshed when ShowMessages opens it.
    messages_.Add(QDateTime::currentDateTimeUtc(), text, details);
    if (messagesWindow_ != nullptr && messagesWindow_->isVisible())
        messagesWindow_->Refresh();
}

void MainWindow::ShowStatusOnly(const QString& text, const QString& details) {
    statusLine_->setText(text);
    // Cursor at 0 keeps the start of a long text in view.
    statusLine_->setCursorPosition(0);
    // The whole text, where the line is too short for it.
    statusLine_->setToolTip(details.isEmpty() ? text : details);
    // Any new text replaces a limits message, so the flag is cleared here; ShowLimitsStatus sets
    // it again afterwards.
    statusShowsLimits_ = false;
}

void MainWindow::ShowMessages() {
    // Made once, owned by this window and reused; each call refreshes it and brings it to the
    // front.
    if (messagesWindow_ == nullptr)
        messagesWindow_ = new MessagesWindow(messages_, this);
    messagesWindow_->Refresh();
    messagesWindow_->show();
    messagesWindow_->raise();
    messagesWindow_->activateWindow();
}

void MainWindow::SetOpenCommandsEnabled(bool enabled) {
    openKiss_->setEnabled(enabled);
    openText_->setEnabled(enabled);
    openSatnogs_->setEnabled(enabled);
    connect_->setEnabled(enabled);
}

void MainWindow::SetLiveConnected(bool connected) {
    // While connected, opening and connecting are off and only Disconnect is on; after
    // disconnecting it is the reverse.
    SetOpenCommandsEnabled(!connected);
    disconnect_->setEnabled(connected);
}

void MainWindow::SetSnapshotButtonOffered(bool offered) {
    snapshotButton_->setVisible(offered);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Centred on the first show only, so a window the user has moved keeps its place when shown
    // again. frameGeometry includes the title bar, so the whole window is centred.
    if (!placed_) {
        placed_ = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LayCanvasOverClientArea();
}

void MainWindow::LayCanvasOverClientArea() {
    // The canvas lies over the whole client area, measured in pixels.
    const QSize size = centralWidget()->size() * devicePixelRatio();
    if (canvas_.size() != size) {
        canvas_ = QImage(size, QImage::Format_RGB32);
        canvas_.setDevicePixelRatio(devicePixelRatio());
    }
}

QImage MainWindow::CaptureClientArea() {
    // Hiding a control that has the focus hands the focus on, and a line edit that gets it that
    // way selects its text: take the focus off the two controls first, and give it back after.
    QPointer<QWidget> focused = QApplication::focusWidget();
    QWidget* const overlays[] = {chartTypeBox_, snapshotButton_};
    bool wasHidden[2];
    for (int i = 0; i < 2; ++i) {
        // Each overlay's hidden state is recorded, so it is restored as it was rather than simply
        // shown.
        wasHidden[i] = overlays[i]->isHidden();
        if (overlays[i]->hasFocus())
            overlays[i]->clearFocus();
        overlays[i]->hide();
    }
    LayCanvasOverClientArea();
    // Filled first, so any area no widget paints still has the sheet colour.
    canvas_.fill(kSheetBackground);
    centralWidget()->render(&canvas_);
    for (int i = 0; i < 2; ++i)
        overlays[i]->setHidden(wasHidden[i]);
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    // The returned image shares its data with canvas_ until either of them is written.
    return canvas_;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing is emitted before the window's own close handling.
    emit Closing();
    QMainWindow::closeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are accepted.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Only local files are passed on; a drop with none is not accepted and emits nothing.
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        emit FilesDropped(paths);
    }
}

}  // namespace morvane
