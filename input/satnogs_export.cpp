/*
 * Decides the export's encoding and format before parsing it. Feed holds the first
 * kEncodingSniffBytes bytes in head_ until WideTextRefusal can judge them. FeedText then passes
 * over a UTF-8 byte order mark and leading white space. At the first other character it creates a
 * CSV or JSON parser and forwards every later byte to it. line_ counts the line feeds passed, so
 * the chosen parser numbers lines from the right one. Three entry points use the same parser, for
 * bytes in memory, a file read in blocks and a stdio stream.
 */
#include "input/satnogs_export.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "input/block_reader.h"
#include "input/satnogs_csv_parser.h"
#include "input/satnogs_json_parser.h"
#include "input/text_encoding.h"

namespace morvane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kStreamChunk = 64 * 1024;

}  // namespace

SatnogsExportParser::SatnogsExportParser(NetworkFrameSink& sink) : sink_(sink) {}

SatnogsExportParser::~SatnogsExportParser() = default;

void SatnogsExportParser::Feed(std::string_view bytes) {
    if (!sniffed_) {
        // Takes only what head_ still lacks; the rest of this piece follows once head_ has been
        // fed.
        const std::size_t take = std::min(kEncodingSniffBytes - head_.size(), bytes.size());
        head_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (head_.size() < kEncodingSniffBytes)
            return;
        EndSniffing();
    }
    if (refusal_.empty())
        FeedText(bytes);
}

void SatnogsExportParser::EndSniffing() {
    sniffed_ = true;
    refusal_ = WideTextRefusal(head_);
    // With no refusal, the held bytes are text and go first, before any later piece.
    if (refusal_.empty())
        FeedText(head_);
    head_ = std::string();
}

void SatnogsExportParser::FeedText(std::string_view bytes) {
    if (csv_) {
        csv_->Feed(bytes);
        return;
    }
    if (json_) {
        json_->Feed(bytes);
        return;
    }
    std::size_t i = 0;
    while (!started_ && i < bytes.size()) {
        // bomMatched_ persists, so a byte order mark split across pieces is still matched.
        if (bytes[i] == kByteOrderMark[bomMatched_]) {
            ++i;
            started_ = ++bomMatched_ == kByteOrderMark.size();
            continue;
        }
        // Not a byte order mark: the bytes taken for one belong to the text.
        started_ = true;
        // Part of a mark followed by another byte, such as EF BB then "x", is neither white space,
        // "[" nor "{", so the text is CSV and the held bytes go to it first.
        if (bomMatched_ > 0) {
            csv_ = std::make_unique<SatnogsCsvParser>(sink_, line_);
            csv_->Feed(kByteOrderMark.substr(0, bomMatched_));
            csv_->Feed(bytes.substr(i));
            return;
        }
    }
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            ++line_;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            if (c == '[' || c == '{') {
                json_ = std::make_unique<SatnogsJsonParser>(sink_, line_);
                json_->Feed(bytes.substr(i));
            } else {
                csv_ = std::make_unique<SatnogsCsvParser>(sink_, line_);
                csv_->Feed(bytes.substr(i));
            }
            return;
        }
    }
}

void SatnogsExportParser::Finish() {
    // An export shorter than the sniff window is judged here, on all it holds.
    if (!sniffed_)
        EndSniffing();
    if (!refusal_.empty())
        return;
    if (!started_ && bomMatched_ > 0) {
        // A file that is a piece of a byte order mark.
        csv_ = std::make_unique<SatnogsCsvParser>(sink_, line_);
        csv_->Feed(kByteOrderMark.substr(0, bomMatched_));
    }
    if (csv_)
        csv_->Finish();
    if (json_)
        json_->Finish();
}

bool ParseSatnogsExport(std::string_view bytes, NetworkFrameSink& sink, std::string& reason) {
    SatnogsExportParser parser(sink);
    parser.Feed(bytes);
    parser.Finish();
    reason = parser.Refusal();
    return reason.empty();
}

bool ReadSatnogsExportFile(const std::string& path, NetworkFrameSink& sink, std::string& reason) {
    SatnogsExportParser parser(sink);
    // The parser keeps what it needs of an entry cut by a block's end: every block is consumed
    // whole, so the read buffer never grows.
    const BlockConsumer consume = [&parser](std::string_view data, bool) {
        parser.Feed(data);
        return data.size();
    };
    const bool read = ReadInBlocks(path, consume, reason);
    parser.Finish();
    // A read that failed keeps the system's reason; a refusal replaces the reason only when
    // reading succeeded.
    if (read && !parser.Refusal().empty()) {
        reason = parser.Refusal();
        return false;
    }
    return read;
}

bool ReadSatnogsExportStream(std::FILE* stream, NetworkFrameSink& sink, std::string& reason) {
    SatnogsExportParser parser(sink);
    std::vector<char> chunk(kStreamChunk);
    while (true) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), stream);
        // fread returns 0 both at the end and on an error; ferror tells them apart. The parser is
        // still finished, so what came before reaches the sink.
        if (got == 0 && std::ferror(stream)) {
            reason = std::generic_category().message(errno);
            parser.Finish();
            return false;
        }
        if (got == 0)
            break;
        parser.Feed({chunk.data(), got});
    }
    parser.Finish();
    reason = parser.Refusal();
    return reason.empty();
}

}  // namespace morvane
