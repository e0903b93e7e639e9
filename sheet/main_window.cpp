#include "sheet/main_window.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include "core/version.h"
#include "sheet/channel_catalogue.h"
#include "sheet/channel_chart.h"
#include "sheet/history_chart.h"
#include "sheet/record_texts.h"
#include "sheet/sheet_font.h"
#include "sheet/sheet_layout.h"
#include "sheet/value_text.h"

namespace morvane {

const QColor MainWindow::kBackground(240, 240, 240);
const QColor MainWindow::kSelectedBox(255, 255, 192);

namespace {

constexpr int kSelectedAfterLoad = 15;
const QColor kFrameCaption(128, 128, 128);

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList Captions() {
    QStringList captions;
    for (const ChannelEntry& entry : ChannelCatalogue())
        captions << FromView(entry.caption);
    return captions;
}

}  // namespace

MainWindow::MainWindow(DecoderSession& session, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      session_(session) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kProgramName));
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
    InitChannels();
    FitSelectorFont();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::BuildControls(QWidget* client) {
    const QFont sheetFont = SheetFont(8.25, Captions(), Px(1935) - 18);
    client->setFont(sheetFont);
    const QFont boldFont =
        SheetFont(8.25, {QStringLiteral("time span: 2026-12-31 23:59:59 -> 2026-12-31 23:59:59")},
                  Px(5535), true);

    auto makeFrame = [&](const char* name, const QString& title, const QRect& place) {
        auto* frame = new QGroupBox(title, client);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setGeometry(place);
        frame->setFont(boldFont);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::WindowText, kFrameCaption);
        frame->setPalette(palette);
        return frame;
    };
    epsFrame_ = makeFrame("Frame2", QStringLiteral("EPS beacon"), TwipsRect(120, 120, 10455, 4455));
    uhfFrame_ =
        makeFrame("Frame3", QStringLiteral("UHF beacon"), TwipsRect(120, 4680, 10455, 1575));

    timeSpan_ = new QLabel(client);
    timeSpan_->setObjectName(QStringLiteral("Label3"));
    timeSpan_->setGeometry(TwipsRect(240, 6360, 5535, 255));
    timeSpan_->setFont(boldFont);
    timeSpan_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    obcTime_ = new QLabel(client);
    obcTime_->setObjectName(QStringLiteral("Label4"));
    obcTime_->setGeometry(TwipsRect(6840, 6360, 3615, 255));
    obcTime_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    chartFrame_ = new QGroupBox(client);
    chartFrame_->setObjectName(QStringLiteral("Frame1"));
    chartFrame_->setGeometry(TwipsRect(120, 6720, 10455, 4695));
    QFont chartTitleFont = sheetFont;
    chartTitleFont.setPointSizeF(sheetFont.pointSizeF() * 9.75 / 8.25);
    chartTitleFont.setBold(true);
    chartFrame_->setFont(chartTitleFont);

    chart_ = new HistoryChart(chartFrame_);
    chart_->setObjectName(QStringLiteral("MSChart1"));
    chart_->setGeometry(TwipsRect(120, 240, 10215, 4335));
    chart_->setFont(sheetFont);
    chart_->setToolTip(QStringLiteral("graphical value"));

    chartType_ = new QCheckBox(QStringLiteral("B"), chartFrame_);
    chartType_->setObjectName(QStringLiteral("Check1"));
    chartType_->setGeometry(TwipsRect(9840, 4320, 375, 255));
    chartType_->setFont(sheetFont);
    chartType_->setChecked(true);
    chartType_->raise();
    connect(chartType_, &QCheckBox::clicked, this, [this] {
        chartDrawer_.Draw(*chart_, session_, session_.selectedChannel, chartType_->isChecked());
    });

    snapshot_ = new QPushButton(QStringLiteral("S"), client);
    snapshot_->setObjectName(QStringLiteral("Command1"));
    snapshot_->setGeometry(TwipsRect(120, 11520, 495, 315));
    connect(snapshot_, &QPushButton::clicked, this, &MainWindow::SnapshotRequested);

    status_ = new QLineEdit(client);
    status_->setObjectName(QStringLiteral("Text4"));
    status_->setGeometry(TwipsRect(720, 11520, 7215, 285));
    status_->setFrame(false);
    status_->setReadOnly(true);
    QPalette statusPalette = status_->palette();
    statusPalette.setColor(QPalette::Text, QColor(128, 128, 128));
    statusPalette.setColor(QPalette::Base, kBackground);
    status_->setPalette(statusPalette);

    counter_ = new QLineEdit(client);
    counter_->setObjectName(QStringLiteral("Text2"));
    counter_->setGeometry(TwipsRect(8160, 11520, 1095, 285));
    counter_->setFrame(false);
    counter_->setReadOnly(true);
    counter_->setAlignment(Qt::AlignRight);
    QPalette counterPalette = counter_->palette();
    counterPalette.setColor(QPalette::Base, kBackground);
    counterPalette.setColor(QPalette::Text, QApplication::palette().color(QPalette::WindowText));
    counter_->setPalette(counterPalette);

    navigator_ = new QScrollBar(Qt::Horizontal, client);
    navigator_->setObjectName(QStringLiteral("HScroll1"));
    navigator_->setGeometry(TwipsRect(9360, 11520, 1215, 375));
    navigator_->setRange(1, 1);
    navigator_->setValue(1);
    navigator_->setSingleStep(1);
    navigator_->setPageStep(1);
    navigator_->setTracking(false);  // a drag counts when it ends
    connect(navigator_, &QScrollBar::valueChanged, this, [this] { NavigatorChanged(); });
}

void MainWindow::BuildCells() {
    QPalette boxPalette;
    boxPalette.setColor(QPalette::Base, kBackground);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const CellPlace cell = CellOf(channel);
        QGroupBox* frame = cell.frame == BeaconKind::Eps ? epsFrame_ : uhfFrame_;
        const QFont font = centralWidget()->font();

        auto* option = new QRadioButton(frame);
        option->setObjectName(QStringLiteral("Option1_%1").arg(channel));
        option->setGeometry(SelectorRect(cell));
        option->setFont(font);
        // One selection across both frames: SelectChannel switches the others off.
        option->setAutoExclusive(false);
        connect(option, &QRadioButton::clicked, this, [this, option, channel] {
            option->setChecked(true);
            SelectChannel(channel);
        });
        options_[channel] = option;

        auto* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("Text1_%1").arg(channel));
        box->setGeometry(ValueBoxRect(cell));
        box->setFont(font);
        box->setReadOnly(true);
        box->setTextMargins(0, 0, 0, 0);
        box->setPalette(boxPalette);
        valueBoxes_[channel] = box;

        auto* unit = new QLabel(frame);
        unit->setObjectName(QStringLiteral("Label2_%1").arg(channel));
        unit->setGeometry(UnitLabelRect(cell));
        unit->setFont(font);
        unit->setText(channel >= 45 && channel <= 49 ? QStringLiteral(" ") : QString());
        unitLabels_[channel] = unit;
    }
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
    QAction* exit = file->addAction(QStringLiteral("Exit"), this, &MainWindow::ExitRequested);
    exit->setObjectName(QStringLiteral("MenuFileExit"));

    QMenu* tlm = bar->addMenu(QStringLiteral("TLM File"));
    tlm->setObjectName(QStringLiteral("MnuSettings"));
    tlm->addAction(QStringLiteral("Write CSV File"), this, &MainWindow::WriteCsvRequested)
        ->setObjectName(QStringLiteral("WriteCSVFile"));
    tlm->addAction(QStringLiteral("Write TLM File"), this, &MainWindow::WriteTlmRequested)
        ->setObjectName(QStringLiteral("WriteTLMFile"));

    QAction* info = bar->addAction(QStringLiteral("Info"), this, &MainWindow::InfoRequested);
    info->setObjectName(QStringLiteral("MnuInfo"));
}

void MainWindow::FitSelectorFont() {
    // The stand-in fonts are a little wider than the original: shrink until every caption,
    // with its indicator, fits its selector.
    QFont font = options_[0]->font();
    auto fits = [this] {
        return std::all_of(options_.begin(), options_.end(), [](QRadioButton* option) {
            return option->sizeHint().width() <= option->width();
        });
    };
    while (!fits() && font.pointSizeF() > 5) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        for (QRadioButton* option : options_)
            option->setFont(font);
    }
}

void MainWindow::InitChannels() {
    for (const ChannelEntry& entry : ChannelCatalogue()) {
        options_[entry.number]->setText(FromView(entry.caption));
    }
    for (int channel :
         {19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 41, 42, 43, 44}) {
        unitLabels_[channel]->setText(FromView(ChannelCatalogue()[channel].unit));
    }
}

void MainWindow::ClearValueBoxes() {
    for (QLineEdit* box : valueBoxes_)
        box->clear();
}

void MainWindow::SetBoxColour(QLineEdit* box, const QColor& colour) {
    if (box->palette().color(QPalette::Base) == colour)
        return;
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

void MainWindow::SelectChannel(int channel) {
    session_.selectedChannel = channel;
    chartFrame_->setTitle(ChartTitleFrom(options_[channel]->text(), unitLabels_[channel]->text()));
    for (int i = 0; i < kChannelCount; ++i) {
        if (i == channel)
            continue;
        SetBoxColour(valueBoxes_[i], Qt::white);
        options_[i]->setChecked(false);
    }
    SetBoxColour(valueBoxes_[channel], kSelectedBox);
    chartDrawer_.Draw(*chart_, session_, channel, chartType_->isChecked());
}

QString MainWindow::EpsCountText() const {
    return session_.epsCountSet ? QString::number(session_.epsStore.Count()) : QString();
}

void MainWindow::NavigatorChanged() {
    const int n = navigator_->value();
    const int selected = session_.selectedChannel;
    QString total;
    if (selected >= 0 && selected < kFirstUhfChannel) {
        total = EpsCountText();
    } else if (selected >= kFirstUhfChannel && selected < kChannelCount) {
        total = QString::number(session_.uhfStore.Count());
    } else {
        return;
    }
    counter_->setText(QStringLiteral("#%1 / ").arg(n) + total);
    ShowRecord(n);
}

void MainWindow::ShowRecord(int n) {
    if (const auto texts = RecordValueTexts(session_, n, locale())) {
        for (int channel = 0; channel < kChannelCount; ++channel) {
            valueBoxes_[channel]->setText((*texts)[channel]);
            valueBoxes_[channel]->setCursorPosition(0);
        }
    }
    if (const auto span = TimeSpanText(session_))
        timeSpan_->setText(*span);
    if (const auto obc = ObcTimestampText(session_, n, locale()))
        obcTime_->setText(*obc);
}

void MainWindow::RefreshAfterLoad() {
    counter_->setText(QStringLiteral("#%1 / ").arg(navigator_->value()) + EpsCountText());
    // The minimum stays 1: with no EPS record the navigator rests on record 1.
    navigator_->setMaximum(std::max(session_.epsStore.Count(), 1));
    options_[kSelectedAfterLoad]->setChecked(true);
    SelectChannel(kSelectedAfterLoad);
    NavigatorChanged();
    QCoreApplication::processEvents();
}

void MainWindow::SetStatusText(const QString& text) {
    status_->setText(text);
    status_->setCursorPosition(0);
}

SheetChannelTexts MainWindow::SheetTexts() const {
    SheetChannelTexts texts;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        texts[channel] = {options_[channel]->text(), valueBoxes_[channel]->text(),
                          unitLabels_[channel]->text()};
    }
    return texts;
}

void MainWindow::SetOpenCommandsEnabled(bool enabled) {
    openKiss_->setEnabled(enabled);
    openText_->setEnabled(enabled);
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
    if (picture2_.size() != size) {
        picture2_ = QImage(size, QImage::Format_RGB32);
        picture2_.setDevicePixelRatio(devicePixelRatio());
    }
}

QImage MainWindow::CaptureClientArea() {
    LayCanvasOverClientArea();
    picture2_.fill(kBackground);
    centralWidget()->render(&picture2_);
    return picture2_;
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
