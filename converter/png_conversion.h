#pragma once

#include <optional>

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

namespace morvane {

// What the converter's command line asks for.
struct ConversionRequest {
    QString outputFormat;               // -out: only "png"
    std::optional<QColor> transparent;  // -transpcolor R G B
    int colors = 256;                   // -colors N, 2..256
    bool quiet = false;                 // -quiet
    bool deleteSource = false;          // -D
    QStringList inputs;
};

// Parses the arguments after the program name; on an error returns no value and the reason.
std::optional<ConversionRequest> ParseConversionArguments(const QStringList& arguments,
                                                          QString& error);

// The image reduced to at most `colors` palette entries: an exact palette where the image has
// that few colours, otherwise the nearest of a quantised palette. Pixels of the transparent
// colour keep an entry of their own with that colour, fully transparent. A null image where the
// quantiser fails.
QImage ReduceColors(const QImage& image, int colors, const std::optional<QColor>& transparent);

// The PNG path beside a source: same folder and base name.
QString PngPathFor(const QString& source);

// Converts one file as asked; on an error returns false and the reason.
bool ConvertFile(const QString& source, const ConversionRequest& request, QString& error);

}  // namespace morvane
