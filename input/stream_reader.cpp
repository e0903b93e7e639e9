/*
 * Reads a stream to its end in chunks of chunkSize bytes and feeds them to the KISS decoder or the
 * text dump line reader, so that streams are decoded like files. A read error marks the result
 * Failed with the errno message, after the chunks before it have already been fed.
 */
#include "input/stream_reader.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "input/kiss_reader.h"
#include "input/text_dump_reader.h"

namespace morvane {

namespace {

// Reads up to chunk.size() bytes; false with the reason on a read error.
bool ReadChunk(std::FILE* stream, std::vector<char>& chunk, std::size_t& got, std::string& reason) {
    got = std::fread(chunk.data(), 1, chunk.size(), stream);
    // Only a read that returns nothing is checked for an error; 0 bytes without an error is the
    // end of the stream.
    if (got == 0 && std::ferror(stream)) {
        reason = std::generic_category().message(errno);
        return false;
    }
    return true;
}

}  // namespace

ReadResult ReadKissStream(DecoderSession& session, std::FILE* stream, std::size_t chunkSize) {
    ReadResult result;
    KissDecoder decoder(session);
    // The buffer holds at least one byte, since a zero-size read would look like the end at once.
    std::vector<char> chunk(std::max<std::size_t>(chunkSize, 1));
    std::size_t got = 0;
    while (true) {
        if (!ReadChunk(stream, chunk, got, result.reason)) {
            result.status = ReadResult::Status::Failed;
            break;
        }
        if (got == 0)
            break;
        decoder.Feed({reinterpret_cast<const std::uint8_t*>(chunk.data()), got});
    }
    // EndOfFile is called after a read error too, so the decoder can finish what it holds.
    decoder.EndOfFile();
    result.framesDropped = decoder.Counts().framesDropped;
    return result;
}

ReadResult ReadTextDumpStream(DecoderSession& session, std::FILE* stream, std::size_t chunkSize) {
    ReadResult result;
    TextDumpLineReader lines(session, result);
    std::vector<char> chunk(std::max<std::size_t>(chunkSize, 1));
    std::string pending;  // the line cut by the last chunk's end, then the new chunk
    std::size_t got = 0;
    while (true) {
        if (!ReadChunk(stream, chunk, got, result.reason)) {
            result.status = ReadResult::Status::Failed;
            return result;
        }
        pending.append(chunk.data(), got);
        // The final Consume gets atEnd, so a last line without a newline is still processed.
        const bool atEnd = got == 0;
        const std::size_t consumed = lines.Consume(pending, atEnd);
        if (atEnd)
            return result;
        // Keeps the unconsumed tail, the start of a line cut by the chunk's end, for the next
        // pass.
        pending.erase(0, consumed);
    }
}

}  // namespace morvane
