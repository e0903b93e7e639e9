#include "export/piece_output.h"

#include <filesystem>
#include <system_error>

#include <QFile>
#include <QSaveFile>

namespace morvane {

namespace {

// Writes the piece whole: a write that stops short (a disk that just filled up) is followed by
// one for the rest, whose failure then carries the system's reason.
bool WriteWhole(QFileDevice& file, std::string_view piece) {
    while (!piece.empty()) {
        const qint64 written = file.write(piece.data(), static_cast<qint64>(piece.size()));
        if (written <= 0)
            return false;
        piece.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Runs the producer into the open file; the reason when it did not finish.
std::optional<QString> Produce(QFileDevice& file,
                               const std::function<bool(const PieceSink&)>& produce) {
    bool sinkFailed = false;
    const PieceSink sink = [&](std::string_view piece) {
        sinkFailed = !WriteWhole(file, piece);
        return !sinkFailed;
    };
    if (produce(sink))
        return std::nullopt;
    return sinkFailed ? file.errorString() : QStringLiteral("the text could not be made");
}

WriteResult SaveByRename(const QString& path,
                         const std::function<bool(const PieceSink&)>& produce) {
    QSaveFile file(path);
    // Unbuffered: each write's failure shows at once, with its reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString()};
    if (const std::optional<QString> reason = Produce(file, produce)) {
        file.cancelWriting();
        return {false, *reason};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

WriteResult WriteInPlace(const QString& path,
                         const std::function<bool(const PieceSink&)>& produce) {
    QFile file(path);
    // A regular file reached through /dev/stdout or /dev/fd/N is appended to, after whatever the
    // shell or an earlier output put there; a device or a pipe has no end to seek.
    std::error_code error;
    const bool regular =
        std::filesystem::is_regular_file(QFile::encodeName(path).toStdString(), error);
    if (!file.open(QIODevice::WriteOnly | (regular ? QIODevice::Append : QIODevice::NotOpen) |
                   QIODevice::Unbuffered))
        return {false, file.errorString()};
    if (const std::optional<QString> reason = Produce(file, produce))
        return {false, *reason};
    file.close();
    return {};
}

}  // namespace

bool PieceWriter::Flush(bool always) {
    if (!ok_)
        return false;
    if (!always && buffer_.size() < kPiece)
        return true;
    ok_ = buffer_.empty() || sink_(buffer_);
    buffer_.clear();
    return ok_;
}

WriteResult SavePieces(const QString& path, const std::function<bool(const PieceSink&)>& produce) {
    return ReplacedByRename(path) ? SaveByRename(path, produce) : WriteInPlace(path, produce);
}

}  // namespace morvane
