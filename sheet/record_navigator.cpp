/*
 * Builds the record navigator, a horizontal scroll bar over the records, and the read-only record
 * counter beside it, both as children of the client. A change of the bar's value emits Moved, and
 * the owner then calls ShowCounter. ShowCounter keeps the whole count and the record's stations in
 * counterText_ and counterStations_, and the counter's tooltip is built from these two. The event
 * filter refits the counter's text when the counter is resized, and turns arrow, page, Home and
 * End keys into bar values through NavigatorKeyTarget.
 */
#include "sheet/record_navigator.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>

#include "sheet/sheet_font.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_style.h"
#include "texts/station_texts.h"

namespace morvane {

namespace {

// Page Up and Page Down move the navigator by this part of the records.
constexpr double kNavigatorPage = 0.01;

}  // namespace

std::optional<int> NavigatorKeyTarget(int key, int value, int first, int last) {
    const int records = last - first + 1;
    // A page is 1 % of the records, rounded, and at least one. For example, 1000 records give 10,
    // 150 give 2, and 24 give lround(0.24) = 0, which becomes 1.
    const int page = std::max(1, static_cast<int>(std::lround(records * kNavigatorPage)));
    // Targets are not held to first..last here; QScrollBar::setValue clamps them, so Page Down at
    // 995 of 1000 (page 10) ends on 1000.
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
            return first;
        case Qt::Key_End:
            return last;
        default:
            return std::nullopt;
    }
}

std::optional<QString> RecordCounterText(const DecoderSession& session, int n) {
    const int selected = session.selectedChannel;
    QString total;
    // Channels below kFirstUhfChannel count EPS records; until epsCountSet is set the total stays
    // empty and the text is just "#n / ".
    if (selected >= 0 && selected < kFirstUhfChannel) {
        if (session.epsCountSet)
            total = QString::number(session.epsStore.Count());
    } else if (selected >= kFirstUhfChannel && selected < kChannelCount) {
        total = QString::number(session.uhfStore.Count());
    } else {
        // A negative or too large selectedChannel, as when nothing is selected, gives no text.
        return std::nullopt;
    }
    // For example, record 10 of 24 reads "#10 / 24".
    return QStringLiteral("#%1 / ").arg(n) + total;
}

RecordNavigator::RecordNavigator(QWidget* client) : QObject(client), client_(client) {
    counter_ = new QLineEdit(client);
    counter_->setObjectName(QStringLiteral("Text2"));
    // Twips divide by 15, so this is 544, 768, 73 by 19 pixels.
    counter_->setGeometry(TwipsRect(8160, 11520, 1095, 285));
    counter_->setFrame(false);
    counter_->setReadOnly(true);
    counter_->setAlignment(Qt::AlignRight);
    QPalette counterPalette = counter_->palette();
    counterPalette.setColor(QPalette::Base, kSheetBackground);
    // The text takes the application's window text colour, while the base stays the sheet grey.
    counterPalette.setColor(QPalette::Text, QApplication::palette().color(QPalette::WindowText));
    counter_->setPalette(counterPalette);
    counter_->installEventFilter(this);  // a new width may show more or less of the count

    bar_ = new QScrollBar(Qt::Horizontal, client);
    bar_->setObjectName(QStringLiteral("HScroll1"));
    bar_->setGeometry(TwipsRect(9360, 11520, 1215, 375));
    // The range is 1..1 until SetRange gives the load's range.
    bar_->setRange(1, 1);
    bar_->setValue(1);
    bar_->setSingleStep(1);
    // Track clicks and the bar's own steps move one record; the larger Page Up and Page Down steps
    // come from the event filter.
    bar_->setPageStep(1);
    bar_->setTracking(false);  // a drag counts when it ends
    bar_->setFocusPolicy(Qt::StrongFocus);
    // The filter sees key presses before the bar does, so the keys NavigatorKeyTarget takes never
    // reach the bar's own handling.
    bar_->installEventFilter(this);
    // valueChanged fires only on a real change and, with tracking off, only when a drag is
    // released, so Moved is emitted once per new record.
    connect(bar_, &QScrollBar::valueChanged, this, &RecordNavigator::Moved);
}

int RecordNavigator::Value() const {
    return bar_->value();
}

void RecordNavigator::SetValue(int n) {
    bar_->setValue(n);
}

bool RecordNavigator::OnLast() const {
    return bar_->value() == bar_->maximum();
}

void RecordNavigator::MoveToLast() {
    bar_->setValue(bar_->maximum());
}

void RecordNavigator::SetRange(const NavigatorRange& range) {
    bar_->setRange(range.first, range.last);
}

bool RecordNavigator::ShowCounter(const DecoderSession& session, int n) {
    const std::optional<QString> text = RecordCounterText(session, n);
    if (!text)
        return false;
    // The whole text is stored before fitting so that a later resize refits the same text, while
    // the box may get a shortened form.
    counterText_ = *text;
    ShowCounterFitted(*counter_, counterText_, client_->font());
    // The stations are stored before the tooltip is rebuilt from them.
    counterStations_ = StationsText(session, n);
    UpdateCounterToolTip();
    return true;
}

void RecordNavigator::UpdateCounterToolTip() {
    // The whole count, where the counter shows it shortened, above the stations.
    QStringList lines;
    // The two differ only where the fitting shortened the count, so only then does the full count
    // head the tooltip.
    if (counter_->text() != counterText_)
        lines << counterText_;
    if (!counterStations_.isEmpty())
        lines << counterStations_;
    // With neither line the tooltip is empty, and none is shown.
    counter_->setToolTip(lines.join(QLatin1Char('\n')));
}

// Drops the stations only; a shortened count stays in the tooltip.
void RecordNavigator::ClearCounterToolTip() {
    counterStations_.clear();
    UpdateCounterToolTip();
}

bool RecordNavigator::eventFilter(QObject* watched, QEvent* event) {
    // Before the first ShowCounter there is no text to refit.
    if (watched == counter_ && event->type() == QEvent::Resize && !counterText_.isEmpty()) {
        ShowCounterFitted(*counter_, counterText_, client_->font());
        UpdateCounterToolTip();
    }
    if (watched == bar_ && event->type() == QEvent::KeyPress) {
        if (const auto target =
                NavigatorKeyTarget(static_cast<QKeyEvent*>(event)->key(), bar_->value(),
                                   bar_->minimum(), bar_->maximum())) {
            bar_->setValue(*target);
            // The key is consumed so the bar does not also take its own one-record step; other
            // keys go on to the bar.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace morvane
