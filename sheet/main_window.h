#pragma once

#include <array>
#include <vector>

#include <QImage>
#include <QMainWindow>

#include "core/decoder_session.h"
#include "limits/record_levels.h"
#include "sheet/channel_chart.h"
#include "sheet/chart_channel_set.h"
#include "sheet/record_navigator.h"
#include "sheet/sheet_panel.h"
#include "sheet/sheet_style.h"
#include "texts/message_log.h"
#include "texts/record_texts.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace morvane {

class HistoryChart;
class MessagesWindow;
class SelectionFrame;

// The main window: the sheet of 64 channels, the history chart, the record navigator and the
// status line, with the menu bar. It shows the session's records; the menu commands live
// elsewhere and reach it through its signals. The sheet (SheetPanel), the navigator
// (RecordNavigator) and the chart's channels (ChartChannelSet) are parts of their own; the window
// makes them and wires them together.
//
// The controls keep their historical names as objectName (tools and old notes find them so):
//   the window            Form1         snapshot canvas     Picture2
//   ChannelSelector(c)    Option1_<c>   ValueBox(c)         Text1_<c>
//   UnitLabel(c)          Label2_<c>    StatusLine()        Text4
//   RecordCounter()       Text2         Navigator()         HScroll1
//   ChartTypeBox()        Check1        SnapshotButton()    Command1
//   Chart()               MSChart1      ChartFrame()        Frame1
//   EpsFrame()            Frame2        UhfFrame()          Frame3
//   TimeSpanLabel()       Label3        ObcTimeLabel()      Label4
//   menus: File MnuFile (Open KISS File MnuOpenKISS, Open Text File MenuFileOpen, Exit
//   MenuFileExit), TLM File MnuSettings (WriteCSVFile, WriteTLMFile), Info MnuInfo.
//   Later additions: File's MnuConnect and MnuDisconnect; the limits items of TLM File
//   (LoadLimits, NextOutOfLimits, PreviousOutOfLimits, NextRed, PreviousRed) and the selection
//   mark (SelectionFrame); File's MnuOpenSatNOGS, TLM File's WriteUHFCSVFile and
//   MnuExportRecords; the menu bar's MnuMessages and the Messages window.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit MainWindow(DecoderSession& session, QWidget* parent = nullptr);

    // Writes the catalogue's captions and units into the sheet.
    void InitChannels();
    void ClearValueBoxes();
    // Selects a channel: chart title, colours, the chart of its store.
    void SelectChannel(int channel);
    // Ctrl+click on a channel: adds it to the chart of the selected channel, or takes it off
    // again; the status line says why a channel cannot join. On the selected channel it hands
    // the selection to the next charted channel; charted alone, it stays and the status line
    // says so. A channel keeps its colour while it is charted.
    void ToggleChartChannel(int channel);
    // The charted channels, the selected one first.
    const std::vector<int>& ChartChannels() const { return chartSet_.Channels(); }
    // The colour slot of each charted channel (see HistoryChart::SeriesColour).
    const std::vector<int>& ChartColourSlots() const { return chartSet_.ColourSlots(); }
    // Counter and sheet for the navigator's value.
    void NavigatorChanged();
    void ShowRecord(int n);
    // The end of every file read: navigator range, channel 15, the sheet; then one yield.
    void RefreshAfterLoad();
    // New records of a live connection: navigator range, counter, sheet and chart. The
    // navigator follows the newest record while it stands on the last one; the selection stays,
    // except that the first records select channel 15 as a load does.
    void RefreshLive(bool selectDefaultChannel);
    // details: the status line's tooltip, for what does not fit the line (without details the
    // tooltip is the whole text). The message goes into the session's message log.
    void SetStatusText(const QString& text, const QString& details = {});
    // The same, for what is said only for the moment (the file a load reads, the record's limits)
    // or said again: not logged.
    void ShowStatusOnly(const QString& text, const QString& details = {});
    // Into the message log only, for what the status line already says in its own words.
    void LogMessage(const QString& text, const QString& details = {});
    const MessageLog& Messages() const { return messages_; }
    // The Messages window: the log of the session's messages. The menu bar's "Messages" and a
    // click on the status line open it.
    void ShowMessages();
    MessagesWindow* MessagesView() const { return messagesWindow_; }

    // Limits: with a channel that has some, the value boxes show the level of the record on
    // screen, the chart the selected channel's bands, the status line how many channels are out
    // of limits; a frame marks the selected box. Without, the sheet looks as it always did.
    void SetLimits(const LimitTable& limits);
    const LimitTable& Limits() const { return panel_->Limits(); }
    // Moves the navigator to the nearest record after (+1) or before (-1) the one on screen with
    // a channel at `atLeast` or worse; the status line says so where there is none.
    void JumpToRecordOutOfLimits(int direction, LimitLevel atLeast);
    // What hovering over a value box shows: the whole value, the channel's minimum, maximum and
    // mean over the load, and its limits. Made when asked for, not at every file of a load.
    QString ValueToolTip(int channel);
    // A new load or live connection begins, its stores already reset: nothing of the old records
    // stays on screen. The value boxes, time span and OBC labels are emptied, the navigator
    // rests on 0 and the counter reads "#0 / 0", and the chart shows the empty stores ("no
    // records"), its zoom and pan ended.
    void StartNewLoad();
    // Moves the navigator to record n (the sheet shows it) and brings it into the chart's view.
    void GoToRecord(int n);
    // What the sheet shows, for the TLM sheet.
    const SheetChannelTexts& SheetTexts() const { return panel_->Texts(); }
    void SetOpenCommandsEnabled(bool enabled);
    // While connected, the open commands wait and "Disconnect" is offered.
    void SetLiveConnected(bool connected);
    void SetSnapshotButtonOffered(bool offered);
    // The client area as the user sees it, without the chart-type box and the snapshot button,
    // copied into the snapshot canvas (kept the size of the client area).
    QImage CaptureClientArea();

    QRadioButton* ChannelSelector(int channel) const { return panel_->Selector(channel); }
    QLineEdit* ValueBox(int channel) const { return panel_->Box(channel); }
    QLabel* UnitLabel(int channel) const { return panel_->Unit(channel); }
    QLineEdit* StatusLine() const { return statusLine_; }
    QLineEdit* RecordCounter() const { return navigator_->Counter(); }
    QScrollBar* Navigator() const { return navigator_->Bar(); }
    QCheckBox* ChartTypeBox() const { return chartTypeBox_; }
    QPushButton* SnapshotButton() const { return snapshotButton_; }
    HistoryChart* Chart() const { return chart_; }
    QGroupBox* ChartFrame() const { return chartFrame_; }
    QGroupBox* EpsFrame() const { return epsFrame_; }
    QGroupBox* UhfFrame() const { return uhfFrame_; }
    QLabel* TimeSpanLabel() const { return timeSpanLabel_; }
    QLabel* ObcTimeLabel() const { return obcTimeLabel_; }
    QWidget* ClientArea() const { return centralWidget(); }
    SelectionFrame* SelectionMark() const { return panel_->Mark(); }

    static constexpr QColor kBackground = kSheetBackground;
    static constexpr QColor kSelectedBox = SheetPanel::kSelectedBox;

  signals:
    void OpenKissRequested();
    void OpenTextRequested();
    void OpenSatnogsRequested();
    void ConnectRequested();
    void DisconnectRequested();
    void ExitRequested();
    void WriteCsvRequested();
    void WriteUhfCsvRequested();
    void ExportRecordsRequested();
    void WriteTlmRequested();
    void LoadLimitsRequested();
    void InfoRequested();
    void SnapshotRequested();
    void GoToRecordRequested();
    void SaveChartRequested();
    void FilesDropped(const QStringList& paths);
    void Closing();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildControls(QWidget* client);
    void BuildMenus();
    // Access keys, F10 and the order of Tab.
    void BuildKeyboardAccess();
    void LayCanvasOverClientArea();
    void ShowLimitsStatus(int n);
    void RedrawChart();
    void SelectDefaultChannel();
    // The selection without the chart's channels: session, title, selectors and colours.
    void ApplySelection(int channel);
    void SetNavigatorRange();
    void ConnectChart();

    DecoderSession& session_;
    QGroupBox* epsFrame_ = nullptr;
    QGroupBox* uhfFrame_ = nullptr;
    QGroupBox* chartFrame_ = nullptr;
    QLabel* timeSpanLabel_ = nullptr;
    QLabel* obcTimeLabel_ = nullptr;
    HistoryChart* chart_ = nullptr;
    ChannelChartDrawer chartDrawer_;
    ChartChannelSet chartSet_;
    QCheckBox* chartTypeBox_ = nullptr;
    QPushButton* snapshotButton_ = nullptr;
    QLineEdit* statusLine_ = nullptr;
    MessageLog messages_;
    MessagesWindow* messagesWindow_ = nullptr;
    RecordNavigator* navigator_ = nullptr;
    SheetPanel* panel_ = nullptr;
    QAction* openKiss_ = nullptr;
    QAction* openText_ = nullptr;
    QAction* openSatnogs_ = nullptr;
    QAction* connect_ = nullptr;
    QAction* disconnect_ = nullptr;
    std::array<QAction*, 4> jumpActions_{};
    bool statusShowsLimits_ = false;
    ReceptionSpan timeSpan_;
    bool placed_ = false;
    QImage canvas_;
};

}  // namespace morvane
