#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "core/decoder_session.h"
#include "texts/record_texts.h"

class QLineEdit;
class QScrollBar;
class QWidget;

namespace morvane {

// Where a key sends a navigator that stands on `value` of first..last; none for a key it does
// not take. Arrows step by one record, Page Up and Page Down by a hundredth of the records (a
// click in the track still steps by one), Home and End go to the first and the last.
std::optional<int> NavigatorKeyTarget(int key, int value, int first, int last);

// The record counter's text for record n: "#n / " and the count of the selected channel's store
// (empty for EPS before the load has set it); none while no channel is selected.
std::optional<QString> RecordCounterText(const DecoderSession& session, int n);

// The record navigator (a scroll bar over the records) and the record counter beside it.
class RecordNavigator : public QObject {
    Q_OBJECT

  public:
    // The two controls are made in `client`, whose font the counter's text starts from.
    explicit RecordNavigator(QWidget* client);

    QScrollBar* Bar() const { return bar_; }
    QLineEdit* Counter() const { return counter_; }

    int Value() const;
    // Moves to record n; Moved follows where the value changes.
    void SetValue(int n);
    bool OnLast() const;
    void MoveToLast();
    void SetRange(const NavigatorRange& range);
    // The counter for record n; false, and the counter as it was, while no channel is selected.
    bool ShowCounter(const DecoderSession& session, int n);
    void ClearCounterToolTip();

  signals:
    // The navigator stands on another record (a drag counts when it ends).
    void Moved();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void UpdateCounterToolTip();

    QWidget* client_;
    QScrollBar* bar_;
    QLineEdit* counter_;
    QString counterText_;      // the whole count; the counter may show it shortened
    QString counterStations_;  // the stations of the record counted
};

}  // namespace morvane
