/*
 * Renders a HistoryChart into the bytes of a PNG or SVG file with a bold title line above it.
 * ChartPicture sizes the picture as the chart plus ChartPictureTitleHeight and opens a QBuffer on
 * a byte array. It then hands a painter on either a QSvgGenerator or a white RGB32 QImage to
 * Paint, which fills the title strip, writes the title and has the chart render itself below it.
 * Both the height and the painting take the title's size from TitleFont, so they agree.
 */
#include "sheet/chart_picture.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "core/file_names.h"
#include "sheet/history_chart.h"

namespace morvane {

namespace {

QFont TitleFont(const HistoryChart& chart) {
    QFont font = chart.font();
    font.setBold(true);
    // The chart's font scaled by 9.75/8.25: an 8.25-point font becomes 9.75 points.
    font.setPointSizeF(font.pointSizeF() * 9.75 / 8.25);  // as the chart frame's title
    return font;
}

void Paint(QPainter& painter, HistoryChart& chart, const QString& title) {
    const int titleHeight = ChartPictureTitleHeight(chart);
    painter.fillRect(QRect(0, 0, chart.width(), titleHeight), Qt::white);
    painter.setFont(TitleFont(chart));
    painter.setPen(Qt::black);
    // The title is inset 8 pixels on each side and centred vertically in its strip.
    painter.drawText(QRect(8, 0, chart.width() - 16, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     title);
    // The chart is drawn at its own size below the strip, so the picture must be titleHeight
    // taller than the chart, as ChartPicture makes it.
    chart.render(&painter, QPoint(0, titleHeight));
}

}  // namespace

int ChartPictureTitleHeight(const HistoryChart& chart) {
    // The font's line height plus 6 pixels of padding.
    return QFontMetrics(TitleFont(chart)).height() + 6;
}

PictureFormat PictureFormatFor(const QString& path) {
    return HasExtension(path.toStdString(), ".svg") ? PictureFormat::Svg : PictureFormat::Png;
}

QByteArray ChartPicture(HistoryChart& chart, const QString& title, PictureFormat format) {
    const QSize size(chart.width(), chart.height() + ChartPictureTitleHeight(chart));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == PictureFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(title);
        QPainter painter;
        // A painter that cannot start gives empty bytes, the header's sign of failure.
        if (!painter.begin(&svg))
            return {};
        Paint(painter, chart, title);
        painter.end();
        return bytes;
    }
    QImage image(size, QImage::Format_RGB32);
    // Filled white first, so the picture has a set background wherever nothing is painted.
    image.fill(Qt::white);
    {
        // The painter lives in its own scope so that painting ends before the image is encoded.
        QPainter painter(&image);
        Paint(painter, chart, title);
    }
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

}  // namespace morvane
