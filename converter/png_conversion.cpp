#include "converter/png_conversion.h"

#include <algorithm>
#include <unordered_map>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include "core/file_names.h"

namespace morvane {

namespace {

bool ReadNumber(const QString& text, int low, int high, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

// Levels of a colour cube with at most `colors` entries.
int CubeLevels(int colors) {
    int levels = 1;
    while ((levels + 1) * (levels + 1) * (levels + 1) <= colors)
        ++levels;
    return std::max(levels, 1);
}

}  // namespace

std::optional<ConversionRequest> ParseConversionArguments(const QStringList& arguments,
                                                          QString& error) {
    ConversionRequest request;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        auto needs = [&](int count) {
            if (i + count < arguments.size())
                return true;
            error = QStringLiteral("%1 needs %2 value(s)").arg(argument).arg(count);
            return false;
        };
        if (argument == QLatin1String("-out")) {
            if (!needs(1))
                return std::nullopt;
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
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const QRgb key = transparent ? transparent->rgb() : 0;
    std::unordered_map<QRgb, int> exact;
    bool fits = true;
    for (int y = 0; y < source.height() && fits; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            if (exact.emplace(line[x] | 0xFF000000u, 0).second &&
                static_cast<int>(exact.size()) > colors) {
                fits = false;
                break;
            }
        }
    }

    QList<QRgb> table;
    QImage out(source.size(), QImage::Format_Indexed8);
    if (fits) {
        for (auto& [colour, index] : exact) {
            index = static_cast<int>(table.size());
            table << colour;
        }
        for (int y = 0; y < source.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            uchar* line = out.scanLine(y);
            for (int x = 0; x < source.width(); ++x) {
                line[x] = static_cast<uchar>(exact[in[x] | 0xFF000000u]);
            }
        }
    } else {
        // A colour cube for everything else; the transparent colour keeps an exact entry.
        const int levels = CubeLevels(transparent ? colors - 1 : colors);
        auto level = [levels](int component) { return (component * (levels - 1) + 127) / 255; };
        auto value = [levels](int index) { return index * 255 / std::max(levels - 1, 1); };
        for (int r = 0; r < levels; ++r) {
            for (int g = 0; g < levels; ++g) {
                for (int b = 0; b < levels; ++b)
                    table << qRgb(value(r), value(g), value(b));
            }
        }
        const int keyIndex = static_cast<int>(table.size());
        if (transparent)
            table << (key | 0xFF000000u);
        for (int y = 0; y < source.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            uchar* line = out.scanLine(y);
            for (int x = 0; x < source.width(); ++x) {
                const QRgb pixel = in[x] | 0xFF000000u;
                if (transparent && pixel == (key | 0xFF000000u)) {
                    line[x] = static_cast<uchar>(keyIndex);
                } else {
                    line[x] = static_cast<uchar>(
                        (level(qRed(pixel)) * levels + level(qGreen(pixel))) * levels +
                        level(qBlue(pixel)));
                }
            }
        }
    }
    if (transparent) {
        for (QRgb& colour : table) {
            if ((colour & 0x00FFFFFFu) == (key & 0x00FFFFFFu))
                colour = colour & 0x00FFFFFFu;
        }
    }
    out.setColorTable(table);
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
    const QString target = PngPathFor(source);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot write %1: %2").arg(target, file.errorString());
        return false;
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(ReduceColors(image, request.colors, request.transparent)) || !file.commit()) {
        error = QStringLiteral("cannot write %1: %2")
                    .arg(target, writer.error() != QImageWriter::UnknownError ? writer.errorString()
                                                                              : file.errorString());
        return false;
    }
    if (request.deleteSource && !QFile::remove(source)) {
        error = QStringLiteral("cannot delete %1").arg(source);
        return false;
    }
    return true;
}

}  // namespace morvane
