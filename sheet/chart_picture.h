#pragma once

#include <QByteArray>
#include <QString>

namespace morvane {

class HistoryChart;

enum class PictureFormat { Png, Svg };

// SVG for a path ending in ".svg" (case ignored), PNG for any other.
PictureFormat PictureFormatFor(const QString& path);

// The chart as it is drawn, with its title on a line above, as the bytes of a PNG or SVG file:
// the window's "Save Chart" and morvane-cli's --plot make their pictures here. Empty if the
// picture could not be made.
QByteArray ChartPicture(HistoryChart& chart, const QString& title, PictureFormat format);

// The height of the title line above the chart in a picture.
int ChartPictureTitleHeight(const HistoryChart& chart);

}  // namespace morvane
