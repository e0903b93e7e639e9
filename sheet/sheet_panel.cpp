#include "sheet/sheet_panel.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

#include "limits/limit_texts.h"
#include "sheet/limit_marks.h"
#include "sheet/sheet_font.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_style.h"

namespace morvane {

namespace {

// Gives a control its own text colour, so that it does not take its frame's caption grey.
void UseNormalTextColour(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    widget->setPalette(palette);
}

void SetBoxColour(QLineEdit* box, const QColor& colour) {
    if (box->palette().color(QPalette::Base) == colour)
        return;
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

}  // namespace

SheetPanel::SheetPanel(DecoderSession& session, QWidget* client, QGroupBox* epsFrame,
                       QGroupBox* uhfFrame)
    : QObject(client), session_(session), client_(client), shown_(CatalogueSheetTexts()) {
    QPalette boxPalette;
    boxPalette.setColor(QPalette::Base, kSheetBackground);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const CellPlace cell = CellOf(channel);
        QGroupBox* frame = cell.kind == BeaconKind::Eps ? epsFrame : uhfFrame;
        const QFont font = client_->font();

        auto* selector = new QRadioButton(frame);
        selector->setObjectName(QStringLiteral("Option1_%1").arg(channel));
        selector->setGeometry(SelectorRect(cell));
        selector->setFont(font);
        UseNormalTextColour(selector);
        // One selection across both frames: Select switches the others off.
        selector->setAutoExclusive(false);
        selector->installEventFilter(this);  // to see whether Ctrl is held when it is clicked
        connect(selector, &QRadioButton::clicked, this, [this, selector, channel] {
            if (std::exchange(controlClick_, false)) {
                emit ChannelControlClicked(channel);
                return;
            }
            selector->setChecked(true);
            emit ChannelClicked(channel);
        });
        selectors_[channel] = selector;

        auto* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("Text1_%1").arg(channel));
        box->setGeometry(ValueBoxRect(cell));
        box->setFont(font);
        box->setReadOnly(true);
        box->setTextMargins(0, 0, 0, 0);
        box->setPalette(boxPalette);
        // Its tooltip is made when it is asked for; a new width may show more or fewer digits.
        box->installEventFilter(this);
        boxes_[channel] = box;

        auto* unit = new QLabel(frame);
        unit->setObjectName(QStringLiteral("Label2_%1").arg(channel));
        unit->setGeometry(UnitLabelRect(cell));
        unit->setFont(font);
        UseNormalTextColour(unit);
        units_[channel] = unit;
    }
    mark_ = new SelectionFrame(epsFrame);
}

std::vector<QWidget*> SheetPanel::TabChain() const {
    std::vector<QWidget*> chain;
    for (const int channel : TabOrderOfChannels()) {
        chain.push_back(selectors_[channel]);
        chain.push_back(boxes_[channel]);
    }
    return chain;
}

void SheetPanel::InitChannels() {
    const SheetChannelTexts catalogue = CatalogueSheetTexts();
    for (int channel = 0; channel < kChannelCount; ++channel) {
        shown_[channel].caption = catalogue[channel].caption;
        shown_[channel].unit = catalogue[channel].unit;
        selectors_[channel]->setText(catalogue[channel].caption);
        units_[channel]->setText(catalogue[channel].unit);
    }
    FitSelectorFont();
}

void SheetPanel::FitSelectorFont() {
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

void SheetPanel::SetValueText(int channel, const QString& text) {
    // The sheet's texts keep the exact value; only the box may show it shortened.
    shown_[channel].value = text;
    QLineEdit* box = boxes_[channel];
    box->setToolTip(text);  // the whole value, where the box is too narrow for it
    ShowValueFitted(*box, text, client_->font(), decimalPoint_);
}

void SheetPanel::ShowRecord(int n, const QLocale& locale) {
    // Only records of the current load show: boxes without one stay empty.
    const SheetChannelTexts texts = RecordSheetTexts(session_, n, locale);
    decimalPoint_ = locale.decimalPoint();
    for (int channel = 0; channel < kChannelCount; ++channel)
        SetValueText(channel, texts[channel].value);
    shownRecord_ = std::max(n, 0);
    if (hasLimits_) {
        levels_ = ScreenRecordLevels(session_, limits_, n);
        ColourBoxes();
    }
}

void SheetPanel::Clear() {
    for (int channel = 0; channel < kChannelCount; ++channel)
        SetValueText(channel, QString());
    shownRecord_ = 0;
    if (hasLimits_) {
        levels_ = {};
        ColourBoxes();
    }
}

void SheetPanel::Select(int channel) {
    selected_ = true;
    for (int i = 0; i < kChannelCount; ++i) {
        if (i != channel)
            selectors_[i]->setChecked(false);
    }
    ColourBoxes();
}

void SheetPanel::SetChecked(int channel, bool checked) {
    selectors_[channel]->setChecked(checked);
}

void SheetPanel::SetLimits(const LimitTable& limits) {
    limits_ = limits;
    hasLimits_ = LimitedChannelCount(limits_) > 0;
    levels_ = {};
}

void SheetPanel::ColourBoxes() {
    const int selected = session_.selectedChannel;
    if (!selected_)
        return;  // before the first selection the boxes keep the window's grey
    if (!hasLimits_) {
        for (int i = 0; i < kChannelCount; ++i)
            SetBoxColour(boxes_[i], i == selected ? kSelectedBox : QColor(Qt::white));
        mark_->hide();
        return;
    }
    for (int i = 0; i < kChannelCount; ++i)
        SetBoxColour(boxes_[i], LevelColour(levels_[i]));
    if (selected >= 0 && selected < kChannelCount)
        mark_->Mark(boxes_[selected]);
}

QString SheetPanel::ValueToolTip(int channel, const QLocale& locale) {
    const QString& value = shown_[channel].value;
    if (value.isEmpty())
        return {};
    // Only the records appended since the last tooltip are read.
    statistics_.Update(session_);
    return value + QLatin1Char('\n') +
           ChannelSummaryText(channel, statistics_.Of(channel), limits_[channel], locale);
}

bool SheetPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto box = std::find(boxes_.begin(), boxes_.end(), watched);
        if (box != boxes_.end()) {
            const int channel = static_cast<int>(box - boxes_.begin());
            (*box)->setToolTip(ValueToolTip(channel, (*box)->locale()));
        }
    }
    if (event->type() == QEvent::Resize) {
        const auto box = std::find(boxes_.begin(), boxes_.end(), watched);
        if (box != boxes_.end()) {
            const int channel = static_cast<int>(box - boxes_.begin());
            ShowValueFitted(**box, shown_[channel].value, client_->font(), decimalPoint_);
        }
    }
    // A selector's click comes with the release of the mouse button or of Space: note whether
    // Ctrl was held.
    if (qobject_cast<QRadioButton*>(watched) != nullptr) {
        if (event->type() == QEvent::MouseButtonRelease)
            controlClick_ = static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier;
        if (event->type() == QEvent::KeyRelease)
            controlClick_ = static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace morvane
