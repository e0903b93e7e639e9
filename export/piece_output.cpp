#include "export/piece_output.h"

#include <QSaveFile>

namespace morvane {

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    const PieceSink sink = [&file](std::string_view piece) {
        return file.write(piece.data(), static_cast<qint64>(piece.size())) ==
               static_cast<qint64>(piece.size());
    };
    if (!produce(sink)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

}  // namespace morvane
