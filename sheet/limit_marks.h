#pragma once

#include <QColor>
#include <QWidget>

#include "core/channel_limits.h"

namespace morvane {

// A value box's background for its value's level; white for none.
QColor LevelColour(LimitLevel level);

// The mark of the selected channel while boxes show levels: a frame over the value box's edge,
// so that the box's level colour and the selection both show. Lets the mouse through.
class SelectionFrame : public QWidget {
  public:
    static const QColor kColour;
    static constexpr int kWidth = 2;

    explicit SelectionFrame(QWidget* parent = nullptr);
    // Lies over the box, in the box's parent.
    void Mark(QWidget* box);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace morvane
