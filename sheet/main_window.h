#pragma once

#include <array>

#include <QImage>
#include <QMainWindow>

#include "core/decoder_session.h"
#include "export/tlm_writer.h"
#include "sheet/channel_chart.h"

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

// The main window Form1: the sheet of 64 channels, the history chart, the record navigator and
// the status line, with the menu bar. It shows the session's records; the menu commands live
// elsewhere and reach it through its signals.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit MainWindow(DecoderSession& session, QWidget* parent = nullptr);

    // The channel captions and unit labels of the catalogue.
    void InitChannels();
    void ClearValueBoxes();
    // Selects a channel: chart title, colours, the chart of its store.
    void SelectChannel(int channel);
    // Counter and sheet for the navigator's value.
    void NavigatorChanged();
    void ShowRecord(int n);
    // The end of every file read: navigator range, channel 15, the sheet; then one yield.
    void RefreshAfterLoad();
    void SetStatusText(const QString& text);
    // What the sheet shows, for the TLM sheet.
    SheetChannelTexts SheetTexts() const;
    void SetOpenCommandsEnabled(bool enabled);
    // Copies the client area, as its widgets draw it, into the snapshot canvas Picture2 (kept
    // the size of the client area) and gives the picture.
    QImage CaptureClientArea();

    // The controls, by their names.
    QRadioButton* Option1(int channel) const { return options_[channel]; }
    QLineEdit* Text1(int channel) const { return valueBoxes_[channel]; }
    QLabel* Label2(int channel) const { return unitLabels_[channel]; }
    QLineEdit* Text4() const { return status_; }
    QLineEdit* Text2() const { return counter_; }
    QScrollBar* HScroll1() const { return navigator_; }
    QCheckBox* Check1() const { return chartType_; }
    QPushButton* Command1() const { return snapshot_; }
    HistoryChart* MSChart1() const { return chart_; }
    QGroupBox* Frame1() const { return chartFrame_; }
    QGroupBox* Frame2() const { return epsFrame_; }
    QGroupBox* Frame3() const { return uhfFrame_; }
    QLabel* Label3() const { return timeSpan_; }
    QLabel* Label4() const { return obcTime_; }
    QWidget* ClientArea() const { return centralWidget(); }

    static const QColor kBackground;
    static const QColor kSelectedBox;

  signals:
    void OpenKissRequested();
    void OpenTextRequested();
    void ExitRequested();
    void WriteCsvRequested();
    void WriteTlmRequested();
    void InfoRequested();
    void SnapshotRequested();
    void FilesDropped(const QStringList& paths);
    void Closing();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildControls(QWidget* client);
    void BuildCells();
    void BuildMenus();
    void FitSelectorFont();
    void LayCanvasOverClientArea();
    void SetBoxColour(QLineEdit* box, const QColor& colour);
    QString EpsCountText() const;

    DecoderSession& session_;
    std::array<QRadioButton*, kChannelCount> options_{};
    std::array<QLineEdit*, kChannelCount> valueBoxes_{};
    std::array<QLabel*, kChannelCount> unitLabels_{};
    QGroupBox* epsFrame_ = nullptr;
    QGroupBox* uhfFrame_ = nullptr;
    QGroupBox* chartFrame_ = nullptr;
    QLabel* timeSpan_ = nullptr;
    QLabel* obcTime_ = nullptr;
    HistoryChart* chart_ = nullptr;
    ChannelChartDrawer chartDrawer_;
    QCheckBox* chartType_ = nullptr;
    QPushButton* snapshot_ = nullptr;
    QLineEdit* status_ = nullptr;
    QLineEdit* counter_ = nullptr;
    QScrollBar* navigator_ = nullptr;
    QAction* openKiss_ = nullptr;
    QAction* openText_ = nullptr;
    bool placed_ = false;
    QImage picture2_;
};

}  // namespace morvane
