/*
 * Routes each output of the tool either to a file through SavePieces or, for the path "-", to
 * standard output. Any failure becomes one message on err. The piece-based WriteOutput lets
 * producers stream their text, and the byte-array overload wraps its content as a single piece.
 */
#include "cli/output_writing.h"

#include <cerrno>
#include <cstring>

namespace morvane {

namespace {

const QString kStandardOutput = QStringLiteral("-");

}  // namespace

WriteResult PutStandardOutput(std::ostream& out, std::string_view bytes) {
    // A stream already in a failed state is not written again.
    if (!out)
        return {false, QStringLiteral("an earlier write to it failed")};
    // A failing stream keeps no reason; the system's error of the failed write does.
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (out)
        return {};
    // errno is read at once, before anything else can change it; 0 means the failure set no system
    // error.
    const int error = errno;
    return {false, error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                              : QStringLiteral("the write failed")};
}

void TellNotWritten(const QString& path, const QString& reason, std::ostream& err) {
    const std::string name =
        path == kStandardOutput ? std::string("standard output") : path.toStdString();
    err << "morvane-cli: cannot write " << name << ": " << reason.toStdString() << "\n";
}

bool WriteOutput(const QString& path, const std::function<bool(const PieceSink&)>& produce,
                 std::ostream& out, std::ostream& err) {
    WriteResult result;
    if (path == kStandardOutput) {
        // The sink returns false after a failed write, so the producer can stop early.
        const bool produced = produce([&](std::string_view piece) {
            result = PutStandardOutput(out, piece);
            return result.ok;
        });
        // A producer that returns false with no failed write means the text itself could not be
        // made. A failed write keeps its own reason.
        if (!produced && result.ok)
            result = {false, QStringLiteral("the text could not be made")};
    } else {
        result = SavePieces(path, produce);
    }
    if (!result.ok)
        TellNotWritten(path, result.reason, err);
    return result.ok;
}

bool WriteOutput(const QString& path, const QByteArray& content, std::ostream& out,
                 std::ostream& err) {
    return WriteOutput(
        path,
        [&content](const PieceSink& sink) {
            return sink({content.constData(), static_cast<std::size_t>(content.size())});
        },
        out, err);
}

}  // namespace morvane
