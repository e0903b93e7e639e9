#include "sheet/main_window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include "core/channel_catalogue.h"
#include "core/version.h"
#include "limits/limit_texts.h"
#include "plot/chart_channels.h"
#include "sheet/channel_chart.h"
#include "sheet/history_chart.h"
#include "sheet/limit_marks.h"
#include "sheet/messages_window.h"
#include "sheet/sheet_font.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_style.h"
#include "texts/channel_texts.h"
#include "texts/qt_text.h"
#include "texts/sheet_background.h"
#include "texts/station_texts.h"

namespace morvane {

const QColor MainWindow::kBackground(kSheetBackgroundGrey, kSheetBackgroundGrey,
                                     kSheetBackgroundGrey);
const QColor MainWindow::kSelectedBox(255, 255, 192);

namespace {

constexpr int kSelectedAfterLoad = 15;
// Page Up and Page Down move the navigator by this part of the records.
constexpr double kNavigatorPage = 0.01;
const QColor kFrameCaption(128, 128, 128);

QStringList Captions() {
    QStringList captions;
    for (int channel = 0; channel < kChannelCount; ++channel)
        captions << ChannelCaption(channel);
    return captions;
}

// Gives a control its own text colour, so that it does not take its frame's caption grey.
void UseNormalTextColour(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    widget->setPalette(palette);
}

}  // namespace

MainWindow::MainWindow(DecoderSession& session, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      session_(session),
      shown_(CatalogueSheetTexts()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ToQString(kProgramName));
    setAcceptDrops(true);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, kBackground);
    client->setPalette(palette);
    client->setFixedSize(Px(10665), Px(11940));
    setCentralWidget(client);

    BuildControls(client);
    BuildCells();
    BuildMenus();
    ConnectChart();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::BuildControls(QWidget* client) {
    const QFont sheetFont = SheetFont(8.25, Captions(), Px(1935) - 18);
    client->setFont(sheetFont);
    const QFont boldFont =
        SheetFont(8.25, {QStringLiteral("time span: 2026-12-31 23:59:59 -> 2026-12-31 23:59:59")},
                  Px(5535), true);

    auto* sheetStyle = new SheetStyle();
    sheetStyle->setParent(this);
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
    chartTitleFont.setPointSizeF(sheetFont.pointSizeF() * 9.75 / 8.25);
    chartTitleFont.setBold(true);
    chartFrame_->setFont(chartTitleFont);
    chartFrame_->setStyle(sheetStyle);

    chart_ = new HistoryChart(chartFrame_);
    chart_->setObjectName(QStringLiteral("MSChart1"));
    chart_->setGeometry(TwipsRect(120, 240, 10215, 4335));
    chart_->setFont(sheetFont);
    chart_->setToolTip(QStringLiteral("graphical value"));

    chartTypeBox_ = new QCheckBox(QStringLiteral("B"), chartFrame_);
    chartTypeBox_->setObjectName(QStringLiteral("Check1"));
    chartTypeBox_->setGeometry(TwipsRect(9840, 4320, 375, 255));
    chartTypeBox_->setFont(sheetFont);
    chartTypeBox_->setStyle(sheetStyle);
    chartTypeBox_->setChecked(true);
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
    statusPalette.setColor(QPalette::Base, kBackground);
    statusLine_->setPalette(statusPalette);
    statusLine_->installEventFilter(this);  // a click opens the message log

    recordCounter_ = new QLineEdit(client);
    recordCounter_->setObjectName(QStringLiteral("Text2"));
    recordCounter_->setGeometry(TwipsRect(8160, 11520, 1095, 285));
    recordCounter_->setFrame(false);
    recordCounter_->setReadOnly(true);
    recordCounter_->setAlignment(Qt::AlignRight);
    QPalette counterPalette = recordCounter_->palette();
    counterPalette.setColor(QPalette::Base, kBackground);
    counterPalette.setColor(QPalette::Text, QApplication::palette().color(QPalette::WindowText));
    recordCounter_->setPalette(counterPalette);

    navigator_ = new QScrollBar(Qt::Horizontal, client);
    navigator_->setObjectName(QStringLiteral("HScroll1"));
    navigator_->setGeometry(TwipsRect(9360, 11520, 1215, 375));
    navigator_->setRange(1, 1);
    navigator_->setValue(1);
    navigator_->setSingleStep(1);
    navigator_->setPageStep(1);
    navigator_->setTracking(false);  // a drag counts when it ends
    navigator_->setFocusPolicy(Qt::StrongFocus);
    navigator_->installEventFilter(this);
    connect(navigator_, &QScrollBar::valueChanged, this, [this] { NavigatorChanged(); });
}

void MainWindow::BuildCells() {
    QPalette boxPalette;
    boxPalette.setColor(QPalette::Base, kBackground);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const CellPlace cell = CellOf(channel);
        QGroupBox* frame = cell.kind == BeaconKind::Eps ? epsFrame_ : uhfFrame_;
        const QFont font = centralWidget()->font();

        auto* selector = new QRadioButton(frame);
        selector->setObjectName(QStringLiteral("Option1_%1").arg(channel));
        selector->setGeometry(SelectorRect(cell));
        selector->setFont(font);
        UseNormalTextColour(selector);
        // One selection across both frames: SelectChannel switches the others off.
        selector->setAutoExclusive(false);
        selector->installEventFilter(this);  // to see whether Ctrl is held when it is clicked
        connect(selector, &QRadioButton::clicked, this, [this, selector, channel] {
            if (std::exchange(controlClick_, false)) {
                ToggleChartChannel(channel);
                return;
            }
            selector->setChecked(true);
            SelectChannel(channel);
        });
        selectors_[channel] = selector;

        auto* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("Text1_%1").arg(channel));
        box->setGeometry(ValueBoxRect(cell));
        box->setFont(font);
        box->setReadOnly(true);
        box->setTextMargins(0, 0, 0, 0);
        box->setPalette(boxPalette);
        box->installEventFilter(this);  // its tooltip is made when it is asked for
        valueBoxes_[channel] = box;

        auto* unit = new QLabel(frame);
        unit->setObjectName(QStringLiteral("Label2_%1").arg(channel));
        unit->setGeometry(UnitLabelRect(cell));
        unit->setFont(font);
        UseNormalTextColour(unit);
        unitLabels_[channel] = unit;
    }
    selectionMark_ = new SelectionFrame(epsFrame_);
}

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("MnuFile"));
    openKiss_ =
        file->addAction(QStringLiteral("Open KISS File"), this, &MainWindow::OpenKissRequested);
    openKiss_->setObjectName(QStringLiteral("MnuOpenKISS"));
    openText_ = file->addAction(QStringLiteral("Open Text File (gr-satellites)"), this,
                                &MainWindow::OpenTextRequested);
    openText_->setObjectName(QStringLiteral("MenuFileOpen"));
    openSatnogs_ = file->addAction(QStringLiteral("Open SatNOGS Export"), this,
                                   &MainWindow::OpenSatnogsRequested);
    openSatnogs_->setObjectName(QStringLiteral("MnuOpenSatNOGS"));
    connect_ = file->addAction(QStringLiteral("Connect to KISS Server..."), this,
                               &MainWindow::ConnectRequested);
    connect_->setObjectName(QStringLiteral("MnuConnect"));
    disconnect_ =
        file->addAction(QStringLiteral("Disconnect"), this, &MainWindow::DisconnectRequested);
    disconnect_->setObjectName(QStringLiteral("MnuDisconnect"));
    disconnect_->setEnabled(false);
    QAction* exit = file->addAction(QStringLiteral("Exit"), this, &MainWindow::ExitRequested);
    exit->setObjectName(QStringLiteral("MenuFileExit"));

    QMenu* tlm = bar->addMenu(QStringLiteral("TLM File"));
    tlm->setObjectName(QStringLiteral("MnuSettings"));
    tlm->addAction(QStringLiteral("Write CSV File"), this, &MainWindow::WriteCsvRequested)
        ->setObjectName(QStringLiteral("WriteCSVFile"));
    tlm->addAction(QStringLiteral("Write UHF CSV File"), this, &MainWindow::WriteUhfCsvRequested)
        ->setObjectName(QStringLiteral("WriteUHFCSVFile"));
    tlm->addAction(QStringLiteral("Write TLM File"), this, &MainWindow::WriteTlmRequested)
        ->setObjectName(QStringLiteral("WriteTLMFile"));
    tlm->addAction(QStringLiteral("Export Records..."), this, &MainWindow::ExportRecordsRequested)
        ->setObjectName(QStringLiteral("MnuExportRecords"));
    tlm->addSeparator();
    tlm->addAction(QStringLiteral("Load Limits..."), this, &MainWindow::LoadLimitsRequested)
        ->setObjectName(QStringLiteral("LoadLimits"));
    const struct {
        const char* name;
        const char* text;
        QKeySequence keys;
        int direction;
        LimitLevel atLeast;
    } jumps[] = {
        {"NextOutOfLimits", "Next Record Out of Limits", QKeySequence(Qt::Key_F8), 1,
         LimitLevel::Yellow},
        {"PreviousOutOfLimits", "Previous Record Out of Limits",
         QKeySequence(Qt::SHIFT | Qt::Key_F8), -1, LimitLevel::Yellow},
        {"NextRed", "Next Record with a Red Value", QKeySequence(Qt::CTRL | Qt::Key_F8), 1,
         LimitLevel::Red},
        {"PreviousRed", "Previous Record with a Red Value",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F8), -1, LimitLevel::Red},
    };
    for (std::size_t i = 0; i < jumpActions_.size(); ++i) {
        const auto& jump = jumps[i];
        QAction* action = tlm->addAction(QString::fromLatin1(jump.text), this, [this, jump] {
            JumpToRecordOutOfLimits(jump.direction, jump.atLeast);
        });
        action->setObjectName(QString::fromLatin1(jump.name));
        action->setShortcut(jump.keys);
        action->setEnabled(false);
        jumpActions_[i] = action;
    }

    QAction* messages = bar->addAction(QStringLiteral("Messages"), this, &MainWindow::ShowMessages);
    messages->setObjectName(QStringLiteral("MnuMessages"));
    QAction* info = bar->addAction(QStringLiteral("Info"), this, &MainWindow::InfoRequested);
    info->setObjectName(QStringLiteral("MnuInfo"));
}

void MainWindow::ConnectChart() {
    // Nothing of the chart goes under the chart-type box in its corner.
    const QRect box = chartTypeBox_->geometry().translated(-chart_->pos());
    chart_->SetReservedCorner(QSize(chart_->width() - box.left(), chart_->height() - box.top()));
    connect(chart_, &HistoryChart::RowClicked, this,
            [this](int row) { navigator_->setValue(row); });

    auto* goTo = new QAction(QStringLiteral("Go to Record..."), this);
    goTo->setObjectName(QStringLiteral("GoToRecord"));
    goTo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    goTo->setShortcutContext(Qt::WindowShortcut);
    addAction(goTo);  // the shortcut works anywhere in the window
    connect(goTo, &QAction::triggered, this, &MainWindow::GoToRecordRequested);
    auto* save = new QAction(QStringLiteral("Save Chart as PNG/SVG..."), this);
    save->setObjectName(QStringLiteral("SaveChart"));
    connect(save, &QAction::triggered, this, &MainWindow::SaveChartRequested);
    chart_->AddContextAction(goTo);
    chart_->AddContextAction(save);
}

void MainWindow::FitSelectorFont() {
    // The stand-in fonts are a little wider than the original: shrink until every caption,
    // with its indicator, fits its selector. The selectors share one font.
    const QFont font = ShrinkToFit(selectors_[0]->font(), 5, [this](const QFont& candidate) {
        return std::all_of(selectors_.begin(), selectors_.end(), [&](QRadioButton* selector) {
            selector->setFont(candidate);
            return selector->sizeHint().width() <= selector->width();
        });
    });
    for (QRadioButton* selector : selectors_)
        selector->setFont(font);
}

void MainWindow::InitChannels() {
    const SheetChannelTexts catalogue = CatalogueSheetTexts();
    for (int channel = 0; channel < kChannelCount; ++channel) {
        shown_[channel].caption = catalogue[channel].caption;
        shown_[channel].unit = catalogue[channel].unit;
        selectors_[channel]->setText(catalogue[channel].caption);
        unitLabels_[channel]->setText(catalogue[channel].unit);
    }
    FitSelectorFont();
}

void MainWindow::ClearValueBoxes() {
    for (int channel = 0; channel < kChannelCount; ++channel)
        SetValueText(channel, QString());
    shownRecord_ = 0;
    if (hasLimits_) {
        shownLevels_ = {};
        ColourValueBoxes();
    }
}

void MainWindow::SetValueText(int channel, const QString& text) {
    shown_[channel].value = text;
    QLineEdit* box = valueBoxes_[channel];
    box->setText(text);
    box->setCursorPosition(0);
    box->setToolTip(text);  // the whole value, where the box is too narrow for it
    FitLineEditFont(*box, centralWidget()->font());
}

void MainWindow::SetCounterText(const QString& text) {
    recordCounter_->setText(text);
    FitLineEditFont(*recordCounter_, centralWidget()->font());
}

void MainWindow::RedrawChart() {
    if (chartChannels_.empty() || chartChannels_.front() != session_.selectedChannel) {
        chartChannels_ = {session_.selectedChannel};
        chartColours_ = {0};
    }
    chartDrawer_.Draw(*chart_, session_, chartChannels_, chartTypeBox_->isChecked(), chartColours_);
    const int channel = session_.selectedChannel;
    chart_->SetLimits(channel >= 0 && channel < kChannelCount ? limits_[channel] : std::nullopt);
}

void MainWindow::SetBoxColour(QLineEdit* box, const QColor& colour) {
    if (box->palette().color(QPalette::Base) == colour)
        return;
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

void MainWindow::ApplySelection(int channel) {
    session_.selectedChannel = channel;
    channelSelected_ = true;
    chartFrame_->setTitle(ChannelChartTitle(channel));
    for (int i = 0; i < kChannelCount; ++i) {
        if (i != channel)
            selectors_[i]->setChecked(false);
    }
    ColourValueBoxes();
}

void MainWindow::SelectChannel(int channel) {
    ApplySelection(channel);
    // Another set of channels needs its own value axis; the zoom of the x axis stays.
    if (chartChannels_ != std::vector<int>{channel}) {
        chartChannels_ = {channel};
        chartColours_ = {0};
        chart_->FitValues();
    }
    RedrawChart();
}

void MainWindow::ToggleChartChannel(int channel) {
    if (chartChannels_.empty()) {  // nothing selected yet: the channel is the first
        selectors_[channel]->setChecked(true);
        SelectChannel(channel);
        return;
    }
    const auto found = std::find(chartChannels_.begin(), chartChannels_.end(), channel);
    if (found == chartChannels_.begin() && chartChannels_.size() == 1) {
        selectors_[channel]->setChecked(true);  // the selected channel stays
        SetStatusText(ToQString(SelectedChannelStaysText(channel)));
        return;
    }
    if (found == chartChannels_.begin()) {
        // The next charted channel becomes the selected one; the others stay as they are.
        chartChannels_.erase(chartChannels_.begin());
        chartColours_.erase(chartColours_.begin());
        const int next = chartChannels_.front();
        selectors_[channel]->setChecked(false);
        ApplySelection(next);
        for (const int charted : chartChannels_)
            selectors_[charted]->setChecked(true);
        NavigatorChanged();  // the counter follows the selected channel's store
    } else if (found != chartChannels_.end()) {
        chartColours_.erase(chartColours_.begin() + (found - chartChannels_.begin()));
        chartChannels_.erase(found);
        selectors_[channel]->setChecked(false);
    } else if (const std::string refusal = ChartChannelRefusal(chartChannels_, channel);
               !refusal.empty()) {
        selectors_[channel]->setChecked(false);
        SetStatusText(ToQString(refusal));
        return;
    } else {
        chartColours_.push_back(FreeColourSlot(chartColours_));
        chartChannels_.push_back(channel);
        selectors_[channel]->setChecked(true);
    }
    chart_->FitValues();
    RedrawChart();
}

void MainWindow::ColourValueBoxes() {
    const int selected = session_.selectedChannel;
    if (!channelSelected_)
        return;  // before the first load the boxes keep the window's grey
    if (!hasLimits_) {
        for (int i = 0; i < kChannelCount; ++i)
            SetBoxColour(valueBoxes_[i], i == selected ? kSelectedBox : QColor(Qt::white));
        selectionMark_->hide();
        return;
    }
    for (int i = 0; i < kChannelCount; ++i)
        SetBoxColour(valueBoxes_[i], LevelColour(shownLevels_[i]));
    if (selected >= 0 && selected < kChannelCount)
        selectionMark_->Mark(valueBoxes_[selected]);
}

void MainWindow::SetLimits(const LimitTable& limits) {
    const bool hadLimits = hasLimits_;
    limits_ = limits;
    hasLimits_ = LimitedChannelCount(limits_) > 0;
    for (QAction* action : jumpActions_)
        action->setEnabled(hasLimits_);
    shownLevels_ = {};
    if (statusShowsLimits_ && !hasLimits_)
        ShowStatusOnly(QString());
    if (shownRecord_ >= 1)
        ShowRecord(shownRecord_);  // levels, tooltips and status of the new limits
    if (hasLimits_ || hadLimits)
        ColourValueBoxes();
    if (channelSelected_)
        RedrawChart();
}

QString MainWindow::ValueToolTip(int channel) {
    const QString& value = shown_[channel].value;
    if (value.isEmpty())
        return {};
    // Only the records appended since the last tooltip are read.
    statistics_.Update(session_);
    return value + QLatin1Char('\n') +
           ChannelSummaryText(channel, statistics_.Of(channel), limits_[channel], locale());
}

void MainWindow::ShowLimitsStatus(int n) {
    const int count = ViolationCount(shownLevels_);
    if (count > 0) {
        ShowStatusOnly(OutOfLimitsText(count, n));
        statusShowsLimits_ = true;
    } else if (statusShowsLimits_) {
        ShowStatusOnly(QString());  // the record before was out of limits, this one is not
    }
}

void MainWindow::JumpToRecordOutOfLimits(int direction, LimitLevel atLeast) {
    if (!hasLimits_)
        return;
    const int from = navigator_->value();
    const std::optional<int> found =
        FindRecordOutOfLimits(session_, limits_, from, direction, atLeast, navigator_->maximum());
    if (found) {
        navigator_->setValue(*found);
    } else {
        SetStatusText(NoRecordFoundText(direction, atLeast, from));
    }
}

QString MainWindow::EpsCountText() const {
    return session_.epsCountSet ? QString::number(session_.epsStore.Count()) : QString();
}

void MainWindow::NavigatorChanged() {
    const int n = navigator_->value();
    chart_->SetMarkedRow(n);
    const int selected = session_.selectedChannel;
    QString total;
    if (selected >= 0 && selected < kFirstUhfChannel) {
        total = EpsCountText();
    } else if (selected >= kFirstUhfChannel && selected < kChannelCount) {
        total = QString::number(session_.uhfStore.Count());
    } else {
        return;
    }
    SetCounterText(QStringLiteral("#%1 / ").arg(n) + total);
    recordCounter_->setToolTip(StationsText(session_, n));
    ShowRecord(n);
}

void MainWindow::ShowRecord(int n) {
    // Only records of the current load show: boxes without one stay empty.
    const SheetChannelTexts texts = RecordSheetTexts(session_, n, locale());
    for (int channel = 0; channel < kChannelCount; ++channel)
        SetValueText(channel, texts[channel].value);
    shownRecord_ = std::max(n, 0);
    if (hasLimits_) {
        shownLevels_ = ScreenRecordLevels(session_, limits_, n);
        ColourValueBoxes();
        ShowLimitsStatus(n);
    }
    timeSpan_.Update(session_.epsStore);
    timeSpanLabel_->setText(timeSpan_.Text().value_or(QString()));
    obcTimeLabel_->setText(ObcTimestampText(session_, n, locale()).value_or(QString()));
}

void MainWindow::SetNavigatorRange() {
    const NavigatorRange range = NavigatorRangeOf(session_);
    navigator_->setRange(range.first, range.last);
}

void MainWindow::RefreshAfterLoad() {
    SetNavigatorRange();
    SelectDefaultChannel();
    NavigatorChanged();
    QCoreApplication::processEvents();
}

void MainWindow::SelectDefaultChannel() {
    selectors_[kSelectedAfterLoad]->setChecked(true);
    SelectChannel(kSelectedAfterLoad);
}

void MainWindow::RefreshLive(bool selectDefaultChannel) {
    const bool onNewest = navigator_->value() == navigator_->maximum();
    SetNavigatorRange();
    if (selectDefaultChannel)
        SelectDefaultChannel();
    else
        RedrawChart();
    if (onNewest && navigator_->value() != navigator_->maximum())
        navigator_->setValue(navigator_->maximum());  // shows the record through NavigatorChanged
    else
        NavigatorChanged();
}

void MainWindow::StartNewLoad() {
    ClearValueBoxes();
    timeSpanLabel_->clear();
    obcTimeLabel_->clear();
    recordCounter_->setToolTip(QString());
    {
        // No record to show yet: the counter is set below, without a detour through the sheet.
        const QSignalBlocker quiet(navigator_);
        SetNavigatorRange();
    }
    chart_->SetMarkedRow(0);
    chart_->Fit();
    if (channelSelected_)
        RedrawChart();
    NavigatorChanged();
}

void MainWindow::GoToRecord(int n) {
    navigator_->setValue(n);
    chart_->ShowRow(n);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A value box's tooltip is made when it is asked for.
    if (event->type() == QEvent::ToolTip) {
        const auto box = std::find(valueBoxes_.begin(), valueBoxes_.end(), watched);
        if (box != valueBoxes_.end())
            (*box)->setToolTip(ValueToolTip(static_cast<int>(box - valueBoxes_.begin())));
    }
    if (watched == navigator_ && event->type() == QEvent::KeyPress) {
        if (const auto target = NavigatorKeyTarget(static_cast<QKeyEvent*>(event)->key())) {
            navigator_->setValue(*target);
            return true;
        }
    }
    // A selector's click comes with the release of the button: note whether Ctrl was held.
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QRadioButton*>(watched))
        controlClick_ = static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier;
    // A click on the status line (not a drag that selects some of its text) opens the log.
    if (watched == statusLine_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        !statusLine_->hasSelectedText())
        ShowMessages();
    return QMainWindow::eventFilter(watched, event);
}

std::optional<int> MainWindow::NavigatorKeyTarget(int key) const {
    // Arrows step by one record, Page Up and Page Down by a hundredth of the records (a click in
    // the track still steps by one), Home and End go to the first and the last.
    const int value = navigator_->value();
    const int records = navigator_->maximum() - navigator_->minimum() + 1;
    const int page = std::max(1, static_cast<int>(std::lround(records * kNavigatorPage)));
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return value - 1;
        case Qt::Key_Right:
        case Qt::Key_Down:
            return value + 1;
        case Qt::Key_PageUp:
            return value - page;
        case Qt::Key_PageDown:
            return value + page;
        case Qt::Key_Home:
            return navigator_->minimum();
        case Qt::Key_End:
            return navigator_->maximum();
        default:
            return std::nullopt;
    }
}

void MainWindow::SetStatusText(const QString& text, const QString& details) {
    ShowStatusOnly(text, details);
    LogMessage(text, details);
}

void MainWindow::LogMessage(const QString& text, const QString& details) {
    messages_.Add(QDateTime::currentDateTimeUtc(), text, details);
    if (messagesWindow_ != nullptr && messagesWindow_->isVisible())
        messagesWindow_->Refresh();
}

void MainWindow::ShowStatusOnly(const QString& text, const QString& details) {
    statusLine_->setText(text);
    statusLine_->setCursorPosition(0);
    // The whole text, where the line is too short for it.
    statusLine_->setToolTip(details.isEmpty() ? text : details);
    statusShowsLimits_ = false;
}

void MainWindow::ShowMessages() {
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
    SetOpenCommandsEnabled(!connected);
    disconnect_->setEnabled(connected);
}

void MainWindow::SetSnapshotButtonOffered(bool offered) {
    snapshotButton_->setVisible(offered);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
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
        wasHidden[i] = overlays[i]->isHidden();
        if (overlays[i]->hasFocus())
            overlays[i]->clearFocus();
        overlays[i]->hide();
    }
    LayCanvasOverClientArea();
    canvas_.fill(kBackground);
    centralWidget()->render(&canvas_);
    for (int i = 0; i < 2; ++i)
        overlays[i]->setHidden(wasHidden[i]);
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    return canvas_;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    emit Closing();
    QMainWindow::closeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        emit FilesDropped(paths);
    }
}

}  // namespace morvane
