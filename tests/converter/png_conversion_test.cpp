/*
 * Tests the image converter. ParseConversionArguments turns an argument list into a
 * ConversionRequest, or fails with a reason. ReduceColors maps a picture onto an indexed palette
 * of at most the requested size, and can turn one colour fully transparent. PngPathFor and
 * ConvertFile use a request to write a PNG beside the source image. Together they test argument
 * checking, the palette limits and accuracy, the kept transparent colour, and the handling of
 * unreadable input.
 */
#include "converter/png_conversion.h"

#include <gtest/gtest.h>
#include <QFile>
#include <algorithm>
#include <QTemporaryDir>

namespace morvane {
namespace {

TEST(Converter, ParsesItsCommandLine) {
    QString error;
    const auto request =
        ParseConversionArguments({"-out", "png", "-transpcolor", "240", "240", "240", "-colors",
                                  "256", "-quiet", "-D", "/a b/shot.bmp"},
                                 error);
    ASSERT_TRUE(request) << error.toStdString();
    EXPECT_EQ(request->outputFormat, "png");
    EXPECT_EQ(request->transparent, QColor(240, 240, 240));
    EXPECT_EQ(request->colors, 256);
    EXPECT_TRUE(request->quiet);
    EXPECT_TRUE(request->deleteSource);
    EXPECT_EQ(request->inputs, QStringList{"/a b/shot.bmp"});

    // Refused: an unsupported output format, no input, no -out, an unknown option, a colour count
    // of 999, a -transpcolor with a missing component, and a component of 300.
    const QStringList bad[] = {
        {"-out", "jpg", "x.bmp"},
        {"-out", "png"},
        {"x.bmp"},
        {"-out", "png", "-bogus", "x.bmp"},
        {"-out", "png", "-colors", "999", "x.bmp"},
        {"-out", "png", "-transpcolor", "1", "2"},
        {"-out", "png", "-transpcolor", "1", "2", "300", "x.bmp"},
    };
    for (const QStringList& arguments : bad) {
        QString reason;
        EXPECT_FALSE(ParseConversionArguments(arguments, reason))
            << arguments.join(' ').toStdString();
        EXPECT_FALSE(reason.isEmpty());
    }
}

TEST(Converter, ReducesToAPaletteWithTheTransparentColourKept) {
    // A gradient with far more than 256 colours, plus one pixel of the transparent colour at (5,
    // 5).
    QImage many(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x)
            many.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
    }
    many.setPixel(5, 5, qRgb(240, 240, 240));
    // Four pixels in only two colours: the transparent colour and (1, 2, 3).
    QImage few(4, 1, QImage::Format_RGB32);
    few.fill(qRgb(240, 240, 240));
    few.setPixel(1, 0, qRgb(1, 2, 3));
    for (const auto& [image, backgroundPixel] :
         {std::pair{many, QPoint(5, 5)}, std::pair{few, QPoint(0, 0)}}) {
        const QImage reduced = ReduceColors(image, 256, QColor(240, 240, 240));
        EXPECT_EQ(reduced.format(), QImage::Format_Indexed8);
        EXPECT_LE(reduced.colorCount(), 256);
        EXPECT_EQ(qAlpha(reduced.pixel(backgroundPixel)), 0);
        // Pixel (2, 0) stays opaque only when it is opaque in the source and is not the
        // transparent colour. In `many` it is qRgb(2, 0, 0), so its alpha is 255; in `few` it is
        // the transparent colour, so its alpha is 0.
        EXPECT_EQ(
            qAlpha(reduced.pixel(2, 0)),
            qAlpha(image.pixel(2, 0)) == 255 && image.pixel(2, 0) != qRgb(240, 240, 240) ? 255 : 0);
    }
    // With only two colours in the picture, the palette holds exactly those two, unchanged.
    const QImage exact = ReduceColors(few, 256, QColor(240, 240, 240));
    EXPECT_EQ(exact.colorCount(), 2);
    EXPECT_EQ(exact.pixel(1, 0), qRgb(1, 2, 3));
    // With no transparent colour and a limit of 16, the reduction uses at most 16 palette entries
    // and no fewer than 12.
    const QImage sixteen = ReduceColors(many, 16, std::nullopt);
    EXPECT_LE(sixteen.colorCount(), 16);
    EXPECT_GE(sixteen.colorCount(), 12);  // the quantiser uses what it is given
}

// The largest difference of one colour component between the picture and its reduction, over
// the pixels that are not the transparent colour; -1 where one of those turned transparent.
int LargestComponentError(const QImage& original, const QImage& reduced, QRgb key) {
    int largest = 0;
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            const QRgb a = original.pixel(x, y);
            const QRgb b = reduced.pixel(x, y);
            // Compares only the RGB bits, because the reduction gives the transparent colour an
            // alpha of 0.
            if ((a & 0xFFFFFFu) == (key & 0xFFFFFFu))
                continue;
            // Any other pixel that is not fully opaque ends the scan at once with -1.
            if (qAlpha(b) != 255)
                return -1;
            // For example, a = (200, 100, 50) and b = (203, 99, 50) give 3.
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)),
                                std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return largest;
}

TEST(Converter, AManyColouredPictureKeepsItsColoursClosely) {
    // Flat areas and antialiased lines, as a window with a chart has: far more than 256 colours.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(qRgb(240, 240, 240));
    for (int y = 50; y < 250; ++y) {
        for (int x = 20; x < 380; ++x)
            picture.setPixel(x, y, qRgb(255 - (x + y) % 40, 255 - (x * 3 + y) % 50, 255));
    }
    for (int x = 0; x < 400; ++x)
        picture.setPixel(x, 10, qRgb(128, 128, 128));
    const QImage reduced = ReduceColors(picture, 256, QColor(240, 240, 240));
    ASSERT_EQ(reduced.format(), QImage::Format_Indexed8);
    EXPECT_LE(reduced.colorCount(), 256);
    EXPECT_EQ(reduced.pixel(0, 0), qRgba(240, 240, 240, 0));  // exact, and transparent
    EXPECT_EQ(reduced.pixel(5, 10), qRgb(128, 128, 128));     // greys stay where they are
    const int error = LargestComponentError(picture, reduced, qRgb(240, 240, 240));
    EXPECT_GE(error, 0);
    // No component may move by more than 6 between the picture and its reduction.
    EXPECT_LE(error, 6);
}

TEST(Converter, WritesBesideTheSourceAndReportsUnreadableInput) {
    QTemporaryDir dir;
    // A name with two dots; PngPathFor replaces only the last suffix, so shot.1.bmp gives
    // shot.1.png.
    const QString bmp = dir.filePath("shot.1.bmp");
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(bmp, "BMP"));
    ConversionRequest request;
    request.outputFormat = "png";
    QString error;
    EXPECT_EQ(PngPathFor(bmp), dir.filePath("shot.1.png"));
    ASSERT_TRUE(ConvertFile(bmp, request, error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("shot.1.png")));
    // The source stays, because deleteSource is not set in this request.
    EXPECT_TRUE(QFile::exists(bmp));

    QFile garbage(dir.filePath("garbage.bmp"));
    garbage.open(QIODevice::WriteOnly);
    garbage.write("not an image");
    garbage.close();
    // An unreadable input fails with a "cannot read" reason and leaves no PNG behind.
    EXPECT_FALSE(ConvertFile(dir.filePath("garbage.bmp"), request, error));
    EXPECT_TRUE(error.startsWith("cannot read"));
    EXPECT_FALSE(QFile::exists(dir.filePath("garbage.png")));
}

}  // namespace
}  // namespace morvane
