/*
 * Places the 64 channels on the sheet from two fixed tables, one per beacon frame. From a
 * channel's cell it derives the tab order and the rectangles of the channel's three controls.
 */
#include "sheet/sheet_layout.h"

namespace morvane {

namespace {

// The sheet's own order: rows top to bottom, columns left to right; -1 is an empty cell.
constexpr int kEpsCells[17][3] = {
    {0, 1, 2},    {3, 4, 5},    {6, 7, 8},    {10, 11, 12}, {14, 15, 16}, {9, 13, 28},
    {25, 26, 27}, {17, 18, 19}, {20, 22, 24}, {29, 21, 23}, {36, 38, 40}, {44, 37, 39},
    {30, 31, 32}, {33, 34, 35}, {41, 42, 43}, {45, 46, 47}, {48, 49, -1},
};
constexpr int kUhfCells[5][3] = {
    {52, 51, 50}, {55, 54, 53}, {58, 57, 56}, {61, 60, 59}, {62, 63, -1},
};

// Left edges, in twips, of the three columns' selectors; the value box and unit label sit at fixed
// offsets from them.
constexpr int kSelectorLeft[3] = {120, 3600, 7080};

}  // namespace

// A linear search of both tables; row is the table row plus one, so channel 9 is {Eps, 6, 0}. A
// channel in neither table gets row 0.
CellPlace CellOf(int channel) {
    for (int row = 0; row < 17; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (kEpsCells[row][column] == channel)
                return {BeaconKind::Eps, row + 1, column};
        }
    }
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (kUhfCells[row][column] == channel)
                return {BeaconKind::Uhf, row + 1, column};
        }
    }
    return {BeaconKind::Eps, 0, 0};
}

// Cells holding -1 are skipped, so the EPS columns give 17, 17 and 16 channels, and the order
// begins 0, 3, 6, 10, 14, 9.
std::vector<int> TabOrderOfChannels() {
    std::vector<int> order;
    order.reserve(kChannelCount);
    auto addColumns = [&order](const auto& cells) {
        for (int column = 0; column < 3; ++column) {
            for (const auto& row : cells) {
                if (row[column] >= 0)
                    order.push_back(row[column]);
            }
        }
    };
    addColumns(kEpsCells);
    addColumns(kUhfCells);
    return order;
}

QRect SelectorRect(const CellPlace& cell) {
    // Each row sits 240 twips lower, so channel 9's selector is at 8, 96 with a size of 129 by 17
    // pixels.
    return TwipsRect(kSelectorLeft[cell.column], 240 * cell.row, 1935, 255);
}

QRect ValueBoxRect(const CellPlace& cell) {
    return TwipsRect(kSelectorLeft[cell.column] + 2040, 240 * cell.row, 735, 285);
}

QRect UnitLabelRect(const CellPlace& cell) {
    return TwipsRect(kSelectorLeft[cell.column] + 2880, 240 * cell.row, 375, 255);
}

}  // namespace morvane
