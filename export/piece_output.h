#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "export/save_file.h"

namespace morvane {

// Takes an export's text piece by piece; false when the text could not be written, which ends
// the export. Large exports go out this way, so that no whole file is held in memory.
using PieceSink = std::function<bool(std::string_view piece)>;

// Gathers small appends into pieces of about a megabyte for the sink.
class PieceWriter {
  public:
    explicit PieceWriter(const PieceSink& sink) : sink_(sink) { buffer_.reserve(kPiece + 4096); }
    std::string& Text() { return buffer_; }
    // Hands the text on once a piece has gathered; false once the sink failed.
    bool Flush(bool always = false);

  private:
    static constexpr std::size_t kPiece = 1 << 20;
    const PieceSink& sink_;
    std::string buffer_;
    bool ok_ = true;
};

// Writes what the producer gives to the path, every write checked: a regular file or a new path
// is replaced whole or not at all, anything else written in place (see ReplacedByRename). The
// producer returns false when the sink failed.
WriteResult SavePieces(const QString& path, const std::function<bool(const PieceSink&)>& produce);

}  // namespace morvane
