/*
 * Parses the converter's command line and turns each image into an indexed PNG beside it.
 * ConvertFile reads the image, calls ReduceColors, encodes the PNG in memory, saves it whole and,
 * when asked, then deletes the source. ReduceColors first counts distinct colours: with few
 * enough, Qt builds an exact palette; otherwise Quantise hands the pixels to libimagequant. On
 * both paths a requested transparent colour ends up as a palette entry whose alpha is 0.
 */
#include "converter/png_conversion.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include <libimagequant.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include "core/file_names.h"
#include "export/save_file.h"

namespace morvane {

namespace {

// True only when the whole text is an integer within low..high inclusive; value is written even
// when false is returned.
bool ReadNumber(const QString& text, int low, int high, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

// Whether the opaque picture has at most `colors` distinct colours.
bool HasAtMostColours(const QImage& rgb32, int colors) {
    std::unordered_set<QRgb> seen;
    for (int y = 0; y < rgb32.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        for (int x = 0; x < rgb32.width(); ++x) {
            // Alpha is forced to 0xFF so that pixels differing only in their top byte count as one
            // colour. The scan stops as soon as the count passes colors, for example at the 257th
            // distinct colour when colors is 256.
            if (seen.insert(line[x] | 0xFF000000u).second && static_cast<int>(seen.size()) > colors)
                return false;
        }
    }
    return true;
}

// One deleter serves the three libimagequant handle types by overload, so each unique_ptr frees
// its handle with the matching destroy call.
struct LiqDeleter {
    void operator()(liq_attr* attr) const { liq_attr_destroy(attr); }
    void operator()(liq_image* image) const { liq_image_destroy(image); }
    void operator()(liq_result* result) const { liq_result_destroy(result); }
};
template <typename T>
using LiqPointer = std::unique_ptr<T, LiqDeleter>;

// libimagequant (the library behind pngquant) picks the palette and maps every pixel to its
// nearest entry, without dithering: a window's flat areas stay flat. Pixels of the transparent
// colour go in with alpha 0, so they share one entry that no opaque pixel is mapped to.
QImage Quantise(const QImage& rgb32, int colors, const std::optional<QColor>& transparent) {
    QImage rgba = rgb32.convertToFormat(QImage::Format_RGBA8888);
    if (transparent) {
        // Matching ignores alpha on both sides: a key of 240,240,240 matches every pixel whose RGB
        // is 240,240,240.
        const QRgb key = transparent->rgb() | 0xFF000000u;
        for (int y = 0; y < rgb32.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
            uchar* out = rgba.scanLine(y);
            for (int x = 0; x < rgb32.width(); ++x) {
                if ((in[x] | 0xFF000000u) == key)
                    out[4 * x + 3] = 0;
            }
        }
    }
    const int width = rgba.width();
    const int height = rgba.height();
    // libimagequant reads the pixels through these row pointers, which point into rgba; rgba is
    // declared before image and result, so it outlives both.
    std::vector<void*> rows(height);
    for (int y = 0; y < height; ++y)
        rows[y] = rgba.scanLine(y);

    const LiqPointer<liq_attr> attr(liq_attr_create());
    // Every library failure below returns a null QImage, which ConvertFile reports as being unable
    // to reduce the colours.
    if (!attr || liq_set_max_colors(attr.get(), colors) != LIQ_OK)
        return {};
    liq_set_speed(attr.get(), 3);
    const LiqPointer<liq_image> image(
        liq_image_create_rgba_rows(attr.get(), rows.data(), width, height, 0));
    if (!image)
        return {};
    // The result is wrapped only after quantising succeeds, since on failure there is nothing to
    // own.
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK)
        return {};
    const LiqPointer<liq_result> result(raw);
    // Dithering is switched off before the remap, which is the step it affects.
    liq_set_dithering_level(result.get(), 0);

    // Indexed8 stores one byte per pixel, so libimagequant writes palette indexes straight into
    // these scan lines.
    QImage out(rgba.size(), QImage::Format_Indexed8);
    std::vector<unsigned char*> outRows(height);
    for (int y = 0; y < height; ++y)
        outRows[y] = out.scanLine(y);
    if (liq_write_remapped_image_rows(result.get(), image.get(), outRows.data()) != LIQ_OK)
        return {};
    const liq_palette* palette = liq_get_palette(result.get());
    QList<QRgb> table;
    // The table keeps the library palette's order, so the indexes written into out still point at
    // the right colours.
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color& c = palette->entries[i];
        // The transparent entry keeps the transparent colour itself.
        table << (c.a == 0 && transparent ? (transparent->rgb() & 0x00FFFFFFu)
                                          : qRgba(c.r, c.g, c.b, c.a));
    }
    out.setColorTable(table);
    return out;
}

}  // namespace

std::optional<ConversionRequest> ParseConversionArguments(const QStringList& arguments,
                                                          QString& error) {
    ConversionRequest request;
    // Options and inputs may come in any order; a repeated option overrides its earlier value.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // needs(count) checks that count more arguments follow the option. With the arguments
        // {"-colors"} at i 0, 0+1 < 1 fails and the error reads "-colors needs 1 value(s)".
        auto needs = [&](int count) {
            if (i + count < arguments.size())
                return true;
            error = QStringLiteral("%1 needs %2 value(s)").arg(argument).arg(count);
            return false;
        };
        if (argument == QLatin1String("-out")) {
            if (!needs(1))
                return std::nullopt;
            // Lowercased so that "PNG" is accepted as well.
            request.outputFormat = arguments[++i].toLower();
            if (request.outputFormat != QLatin1String("png")) {
                error = QStringLiteral("unsupported output format '%1'").arg(arguments[i]);
                return std::nullopt;
            }
        } else if (argument == QLatin1String("-transpcolor")) {
            if (!needs(3))
                return std::nullopt;
            int rgb[3];
            for (int& component : rgb) {
                if (!ReadNumber(arguments[++i], 0, 255, component)) {
                    error = QStringLiteral("bad colour component '%1'").arg(arguments[i]);
                    return std::nullopt;
                }
            }
            request.transparent = QColor(rgb[0], rgb[1], rgb[2]);
        } else if (argument == QLatin1String("-colors")) {
            if (!needs(1))
                return std::nullopt;
            if (!ReadNumber(arguments[++i], 2, 256, request.colors)) {
                error = QStringLiteral("-colors takes 2 to 256, not '%1'").arg(arguments[i]);
                return std::nullopt;
            }
        } else if (argument == QLatin1String("-quiet")) {
            request.quiet = true;
        } else if (argument == QLatin1String("-D")) {
            request.deleteSource = true;
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            error = QStringLiteral("unknown option '%1'").arg(argument);
            return std::nullopt;
        } else {
            request.inputs << argument;
        }
    }
    // -out is required even though png is the only accepted format.
    if (request.outputFormat.isEmpty()) {
        error = QStringLiteral("no output format given (-out png)");
        return std::nullopt;
    }
    if (request.inputs.isEmpty()) {
        error = QStringLiteral("no input file given");
        return std::nullopt;
    }
    return request;
}

QImage ReduceColors(const QImage& image, int colors, const std::optional<QColor>& transparent) {
    // Both paths then read 32-bit pixels whose top byte is 0xFF, so any alpha in the source is
    // dropped.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    if (!HasAtMostColours(source, colors))
        return Quantise(source, colors, transparent);
    // Few enough colours for an exact palette, which Qt builds itself.
    QImage out = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    if (transparent) {
        QList<QRgb> table = out.colorTable();
        for (QRgb& colour : table) {
            // Compared on RGB only: for 240,240,240 the entry 0xFFF0F0F0 becomes 0x00F0F0F0,
            // keeping its colour while becoming fully transparent.
            if ((colour & 0x00FFFFFFu) == (transparent->rgb() & 0x00FFFFFFu))
                colour &= 0x00FFFFFFu;
        }
        out.setColorTable(table);
    }
    return out;
}

QString PngPathFor(const QString& source) {
    return QString::fromStdString(ExportPathFor(source.toStdString(), ".png"));
}

bool ConvertFile(const QString& source, const ConversionRequest& request, QString& error) {
    QImageReader reader(source);
    const QImage image = reader.read();
    if (image.isNull()) {
        error = QStringLiteral("cannot read %1: %2").arg(source, reader.errorString());
        return false;
    }
    const QImage reduced = ReduceColors(image, request.colors, request.transparent);
    if (reduced.isNull()) {
        error = QStringLiteral("cannot reduce the colours of %1").arg(source);
        return false;
    }
    const QString target = PngPathFor(source);
    QByteArray png;
    QBuffer buffer(&png);
    // The PNG is encoded into memory first, so a failed encode leaves nothing at the target.
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(reduced)) {
        error = QStringLiteral("cannot write %1: %2").arg(target, writer.errorString());
        return false;
    }
    // Saved as the program's every output: whole or not at all, every write checked.
    const WriteResult saved = SaveWholeFile(target, png);
    if (!saved.ok) {
        error = QStringLiteral("cannot write %1: %2").arg(target, saved.reason);
        return false;
    }
    // The source is removed only after the PNG is saved; a failed removal is still reported as an
    // error even though the PNG now exists.
    if (request.deleteSource && !QFile::remove(source)) {
        error = QStringLiteral("cannot delete %1").arg(source);
        return false;
    }
    return true;
}

}  // namespace morvane
