// nconvert: turns the window snapshots (BMP) into PNG files with a palette of at most 256 colours
// and one transparent colour.
//   nconvert -out png -transpcolor 240 240 240 -colors 256 -quiet -D FILE...
#include <cstdio>

#include <QCoreApplication>

#include "converter/png_conversion.h"

int main(int argc, char* argv[]) {
    // Images only: no window system is needed.
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    QString error;
    const auto request = morvane::ParseConversionArguments(arguments, error);
    if (!request) {
        std::fprintf(stderr, "nconvert: %s\n", qUtf8Printable(error));
        return 2;
    }
    for (const QString& input : request->inputs) {
        if (!morvane::ConvertFile(input, *request, error)) {
            std::fprintf(stderr, "nconvert: %s\n", qUtf8Printable(error));
            return 1;
        }
        if (!request->quiet) {
            std::printf("Conversion of %s into %s: OK\n", qUtf8Printable(input),
                        qUtf8Printable(morvane::PngPathFor(input)));
        }
    }
    return 0;
}
