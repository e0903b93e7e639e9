#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/hex_frame.h"
#include "input/network_frames.h"

namespace morvane {

// Reads the JSON of SatNOGS DB's telemetry API: a list of objects, or an object whose "results"
// holds that list. Of each object it takes "frame" (hex), "timestamp" (ISO 8601 UTC) and
// "observer"; other fields are passed over. The JSON is read strictly (RFC 8259) as its bytes
// arrive, in pieces of any size, keeping no more than the three fields of one object (each
// bounded) and the nesting of at most kMaxDepth levels.
//
// An object that lacks a field or holds one that cannot be read is reported and passed over. A
// place where the text stops being JSON is reported; reading then goes on at the next object of
// the list, found as "}", "," and "{" with only white space between them. Where the error lies
// outside the list, or no such place follows, the rest of the file is passed over.
class SatnogsJsonParser {
  public:
    static constexpr std::size_t kMaxDepth = 64;
    static constexpr std::size_t kLongestObserver = 256;  // bytes kept of an observer's name
    static constexpr std::size_t kLongestTimestamp = 64;

    explicit SatnogsJsonParser(NetworkFrameSink& sink, long firstLine = 1);

    void Feed(std::string_view bytes);
    void Finish();

  private:
    enum class State {
        Value,       // a value is expected
        FirstValue,  // after "[": a value or "]"
        FirstKey,    // after "{": a key or "}"
        Key,         // after ",": a key
        Colon,
        AfterValue,
        String,
        Number,
        Literal,
        Done,    // after the top-level value: only white space
        Resync,  // after an error, looking for the next object of the list
        Failed,  // the rest is passed over
    };
    enum class Role : std::uint8_t { Root, ResultsHolder, FrameList, FrameObject, Other };
    enum class Field : std::uint8_t { Other, Results, Frame, Timestamp, Observer };
    enum class Sink : std::uint8_t { Discard, Key, Frame, Timestamp, Observer };
    enum class FieldState : std::uint8_t { Missing, Read, NotText };
    struct Level {
        bool object;
        Role role;
    };

    // Returns how many bytes it used: 0 where the byte is to be looked at again in the new state.
    std::size_t Step(std::string_view bytes, std::size_t at);
    std::size_t StepString(std::string_view bytes, std::size_t at);
    void BeginValue(char c);
    void EndValue();
    void CloseContainer();
    void EndString();
    void PutStringBytes(std::string_view run);
    void PutCodePoint(std::uint32_t codePoint);
    void StartFrameObject();
    void EndFrameObject();
    void SyntaxError(std::string_view what);
    void StepResync(char c);
    Role ParentRole() const { return levels_.empty() ? Role::Root : levels_.back().role; }

    NetworkFrameSink& sink_;
    long line_;
    State state_ = State::Value;
    std::vector<Level> levels_;
    std::size_t frameListDepth_ = 0;  // levels up to and with the list of frames; 0: none yet
    Field field_ = Field::Other;      // the key just read in a holder or frame object

    // The string being read.
    Sink stringSink_ = Sink::Discard;
    int escape_ = 0;  // 0: none; 1: after "\"; 2..5: hex digits of "\u" still to come
    std::uint32_t unicode_ = 0;
    std::uint32_t highSurrogate_ = 0;
    bool readingKey_ = false;
    std::string key_;
    bool keyTooLong_ = false;

    // The number or literal being read.
    int numberState_ = 0;
    std::string_view literal_;
    std::size_t literalAt_ = 0;

    // The fields of the frame object being read.
    long objectLine_ = 0;
    FieldState frameState_ = FieldState::Missing;
    FieldState timestampState_ = FieldState::Missing;
    HexFrameCollector frame_;
    std::string timestamp_;
    bool timestampTooLong_ = false;
    std::string observer_;
    bool observerFull_ = false;  // the name reached its bound

    int resyncState_ = 0;
};

}  // namespace morvane
