#pragma once

#include <vector>

#include <QRect>

#include "core/telemetry_record.h"

namespace morvane {

// The window's layout is given in twips; 15 twips make one pixel at 96 dots per inch, and Qt's
// device-independent pixels scale that on high-DPI screens.
constexpr int Px(int twips) {
    return twips / 15;
}
constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// Where a channel's cell lies: the frame of its beacon kind, its row (from 1) and column (0..2).
struct CellPlace {
    BeaconKind kind;
    int row;
    int column;
};
CellPlace CellOf(int channel);

// The order in which Tab visits the channels: the EPS frame column by column, each column top
// to bottom, then the UHF frame the same way.
std::vector<int> TabOrderOfChannels();

// The cell's three controls, relative to the frame.
QRect SelectorRect(const CellPlace& cell);
QRect ValueBoxRect(const CellPlace& cell);
QRect UnitLabelRect(const CellPlace& cell);

}  // namespace morvane
