#pragma once

#include <array>
#include <vector>

#include <QColor>
#include <QObject>
#include <QString>

#include "core/channel_statistics.h"
#include "core/decoder_session.h"
#include "limits/record_levels.h"
#include "texts/record_texts.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QLocale;
class QRadioButton;
class QWidget;

namespace morvane {

class SelectionFrame;

// The sheet of 64 channels: per channel a selector with its caption, a value box and a unit
// label, in the frame of its beacon kind. The boxes show one record; with limits, each box
// takes its value's level colour and a frame marks the selected one, without, the selected box
// is pale yellow and the others white (grey until a channel is first selected).
class SheetPanel : public QObject {
    Q_OBJECT

  public:
    static constexpr QColor kSelectedBox{255, 255, 192};

    // The cells are made in the two frames, in the font of `client`.
    SheetPanel(DecoderSession& session, QWidget* client, QGroupBox* epsFrame, QGroupBox* uhfFrame);

    QRadioButton* Selector(int channel) const { return selectors_[channel]; }
    QLineEdit* Box(int channel) const { return boxes_[channel]; }
    QLabel* Unit(int channel) const { return units_[channel]; }
    SelectionFrame* Mark() const { return mark_; }
    // The cells' selectors and value boxes in the order Tab visits them (see TabOrderOfChannels).
    std::vector<QWidget*> TabChain() const;
    // What the sheet shows: captions, units and the values of the record on screen.
    const SheetChannelTexts& Texts() const { return shown_; }

    // Writes the catalogue's captions and units, in one font that fits every selector.
    void InitChannels();
    // The values of record n, and with limits their levels.
    void ShowRecord(int n, const QLocale& locale);
    // The record whose values the boxes show; 0 for none.
    int ShownRecord() const { return shownRecord_; }
    void Clear();

    // The session's selected channel is `channel`: the other selectors go off, the boxes take
    // the selection's colours.
    void Select(int channel);
    bool HasSelection() const { return selected_; }
    void SetChecked(int channel, bool checked);

    // New limits; the levels of the record on screen are gone until it is shown again.
    void SetLimits(const LimitTable& limits);
    const LimitTable& Limits() const { return limits_; }
    bool HasLimits() const { return hasLimits_; }
    const RecordLevels& Levels() const { return levels_; }
    void ColourBoxes();

    // The whole value, the channel's minimum, maximum and mean over the load, and its limits.
    QString ValueToolTip(int channel, const QLocale& locale);

  signals:
    // A plain click on a selector, or Space on it: it is checked, the channel is to be selected.
    void ChannelClicked(int channel);
    // Ctrl+click or Ctrl+Space: the channel is to join the chart or leave it; the selector is as
    // the click left it.
    void ChannelControlClicked(int channel);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FitSelectorFont();
    void SetValueText(int channel, const QString& text);

    DecoderSession& session_;
    QWidget* client_;
    SheetChannelTexts shown_;
    QString decimalPoint_ = QStringLiteral(".");  // of the locale the values were written in
    std::array<QRadioButton*, kChannelCount> selectors_{};
    std::array<QLineEdit*, kChannelCount> boxes_{};
    std::array<QLabel*, kChannelCount> units_{};
    SelectionFrame* mark_ = nullptr;
    bool controlClick_ = false;
    bool selected_ = false;
    int shownRecord_ = 0;
    LimitTable limits_{};
    bool hasLimits_ = false;
    RecordLevels levels_{};
    LoadStatistics statistics_;  // for the tooltips
};

}  // namespace morvane
