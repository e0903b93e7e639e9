/*
 * Reads JSON as a push state machine. Feed hands each byte to Step, which dispatches on state_ and
 * returns how many bytes it used; 0 means the same byte is looked at again after a state change.
 * levels_ holds one Level per open container, and its Role tells BeginValue and the key code
 * whether a value is the frame list, a frame object or something to pass over. Strings go through
 * StepString into PutStringBytes, which routes them by stringSink_ into the key or one of the
 * three bounded fields. Closing a frame object calls EndFrameObject, which checks the fields and
 * calls the sink; SyntaxError either resyncs inside the frame list or stops reading.
 */
#include "input/satnogs_json_parser.h"

#include <string>

#include "input/hex_digit.h"

namespace morvane {

namespace {

// This bound is longer than every key compared in EndString, the longest of which, "timestamp",
// has 9 bytes. A longer key is only flagged, never stored, so it matches nothing.
constexpr std::size_t kLongestKey = 16;

bool IsWhiteSpace(char c) {
    // These are the four white space bytes of JSON; any other byte, including a form feed, is not
    // white space.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The states of a JSON number: what came last.
enum NumberState {
    // Numbering starts at 1 so that 0 stays free for NextNumberState to mean that the number has
    // ended.
    kMinus = 1,
    kLeadingZero,
    kIntegerDigits,
    kPoint,
    kFractionDigits,
    kExponentMark,
    kExponentSign,
    kExponentDigits,
};

// The state after c, or 0 where c cannot continue the number.
int NextNumberState(int state, char c) {
    const bool digit = IsDigit(c);
    const bool exponent = c == 'e' || c == 'E';
    // For "-0.5e+3" the states run kMinus, kLeadingZero, kPoint, kFractionDigits, kExponentMark,
    // kExponentSign, kExponentDigits. kLeadingZero takes no digit, so in "01" the number ends
    // after the "0" and the "1" is left to the caller.
    switch (state) {
        case kMinus:
            return c == '0' ? kLeadingZero : digit ? kIntegerDigits : 0;
        case kLeadingZero:
            return c == '.' ? kPoint : exponent ? kExponentMark : 0;
        case kIntegerDigits:
            return digit ? kIntegerDigits : c == '.' ? kPoint : exponent ? kExponentMark : 0;
        case kPoint:
        case kFractionDigits:
            // A digit must follow the point: kPoint alone takes no exponent, so "1.e5" stops at
            // "e" while in kPoint, which NumberComplete rejects.
            return digit                                  ? kFractionDigits
                   : state == kFractionDigits && exponent ? kExponentMark
                                                          : 0;
        case kExponentMark:
            return c == '+' || c == '-' ? kExponentSign : digit ? kExponentDigits : 0;
        case kExponentSign:
        case kExponentDigits:
            return digit ? kExponentDigits : 0;
        default:
            return 0;
    }
}

// A number may end only right after a digit, never after "-", ".", "e" or a sign.
bool NumberComplete(int state) {
    return state == kLeadingZero || state == kIntegerDigits || state == kFractionDigits ||
           state == kExponentDigits;
}

// The text with its end cut back to a whole UTF-8 sequence.
void TrimToWholeCharacter(std::string& text) {
    std::size_t end = text.size();
    std::size_t lead = end;
    // Walks back over the trailing continuation bytes (10xxxxxx) to the byte that should start the
    // last sequence.
    while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    // The text holds only continuation bytes, so there is no lead byte to measure against and the
    // text is left as it is.
    if (lead == 0)
        return;
    const auto first = static_cast<unsigned char>(text[lead - 1]);
    // This is the sequence length that the lead byte announces; an ASCII byte is whole by itself.
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    // Example: 255 kept bytes followed by the lead byte 0xC3 of a two-byte sequence give lead 256
    // and length 2. Only 1 byte of the sequence is present, so the text is cut to 255.
    if (end - (lead - 1) < length)
        text.resize(lead - 1);
}

}  // namespace

SatnogsJsonParser::SatnogsJsonParser(NetworkFrameSink& sink, long firstLine)
    : sink_(sink), line_(firstLine) {
    // Capacity for each bound is reserved up front, so that appends within the bounds do not
    // reallocate while reading.
    levels_.reserve(kMaxDepth);
    timestamp_.reserve(kLongestTimestamp);
    observer_.reserve(kLongestObserver);
}

void SatnogsJsonParser::Feed(std::string_view bytes) {
    std::size_t i = 0;
    // Step returns 0 only after changing state, so each pass makes progress.
    while (i < bytes.size())
        i += Step(bytes, i);
}

void SatnogsJsonParser::Finish() {
    // The input counts as whole after a finished top-level value, after an error that was already
    // reported, or when nothing but white space came (Value with no levels).
    const bool ended = state_ == State::Done || state_ == State::Failed ||
                       state_ == State::Resync ||
                       (state_ == State::AfterValue && levels_.empty()) ||
                       (state_ == State::Value && levels_.empty());
    if (!ended)
        sink_.OnUnreadable(line_, "the file ends inside the JSON");
    // Once the state is Failed, any later Feed is used up without effect.
    state_ = State::Failed;
}

void SatnogsJsonParser::SyntaxError(std::string_view what) {
    std::string reason = "not JSON: ";
    reason += what;
    sink_.OnUnreadable(line_, reason);
    // Inside the frame list, at its own level or deeper, reading can pick up again at the next
    // entry. An error at the root or in the results holder ends the file.
    if (frameListDepth_ > 0 && levels_.size() >= frameListDepth_) {
        state_ = State::Resync;
        resyncState_ = 0;
    } else {
        state_ = State::Failed;
    }
}

// Looks for "}" "," "{" with only white space between: the start of the list's next object.
void SatnogsJsonParser::StepResync(char c) {
    // White space between the three marks does not break the sequence. Strings are not tracked
    // here, so the marks are looked for in every byte.
    if (IsWhiteSpace(c))
        return;
    // A "}" starts a new sequence whatever came before, so "}}, {" still matches.
    if (c == '}') {
        resyncState_ = 1;
    } else if (c == ',' && resyncState_ == 1) {
        resyncState_ = 2;
    } else if (c == '{' && resyncState_ == 2) {
        // Drops every level opened inside the broken entry, back to the list, and opens the new
        // entry as a frame object the way BeginValue would. The broken entry gets no
        // EndFrameObject call.
        levels_.resize(frameListDepth_);
        levels_.push_back({true, Role::FrameObject});
        StartFrameObject();
        state_ = State::FirstKey;
    } else {
        resyncState_ = 0;
    }
}

std::size_t SatnogsJsonParser::Step(std::string_view bytes, std::size_t at) {
    const char c = bytes[at];
    switch (state_) {
        case State::String:
            // Strings are handled before white space is skipped, since white space inside a text
            // is part of the text.
            return StepString(bytes, at);
        case State::Failed:
            // All remaining bytes are used at once; lines are no longer counted.
            return bytes.size() - at;
        case State::Resync:
            // Lines are still counted so that later reports give the right line.
            if (c == '\n')
                ++line_;
            StepResync(c);
            return 1;
        case State::Number:
            // A number may span Feed calls, since numberState_ persists between them.
            if (const int next = NextNumberState(numberState_, c); next != 0) {
                numberState_ = next;
                return 1;
            }
            if (!NumberComplete(numberState_)) {
                SyntaxError("a number is cut short");
                return 0;
            }
            // The byte that ended the number is given back with 0, so that AfterValue looks at it,
            // as in "1," or "1]".
            EndValue();
            return 0;
        case State::Literal:
            // literal_ was chosen by its first byte, and literalAt_ indexes the next byte
            // expected. So "nul" at the end of one Feed and "l" at the start of the next still
            // match.
            if (c != literal_[literalAt_]) {
                SyntaxError("a word that is not true, false or null");
                return 0;
            }
            if (++literalAt_ == literal_.size())
                EndValue();
            return 1;
        default:
            break;
    }
    // Newlines are counted only here and in Resync, since a text cannot hold a raw newline.
    if (IsWhiteSpace(c)) {
        if (c == '\n')
            ++line_;
        return 1;
    }
    switch (state_) {
        case State::FirstValue:
            // An empty list, "[]".
            if (c == ']') {
                CloseContainer();
                return 1;
            }
            [[fallthrough]];
        case State::Value:
            BeginValue(c);
            return 1;
        case State::FirstKey:
            // An empty object, "{}".
            if (c == '}') {
                CloseContainer();
                return 1;
            }
            [[fallthrough]];
        case State::Key: {
            if (c != '"') {
                SyntaxError("a key in quotes is expected");
                return 0;
            }
            const Role role = ParentRole();
            readingKey_ = true;
            // Only keys of the results holder and of frame objects are kept to be compared; keys
            // at every other level are read and dropped.
            stringSink_ = role == Role::ResultsHolder || role == Role::FrameObject ? Sink::Key
                                                                                   : Sink::Discard;
            key_.clear();
            keyTooLong_ = false;
            escape_ = 0;
            highSurrogate_ = 0;
            state_ = State::String;
            return 1;
        }
        case State::Colon:
            if (c != ':') {
                SyntaxError("\":\" is expected after a key");
                return 0;
            }
            state_ = State::Value;
            return 1;
        case State::AfterValue:
            // The top-level value has closed. Returning 0 lets Done look at this byte, and Done
            // treats anything but white space as an error.
            if (levels_.empty()) {
                state_ = State::Done;
                return 0;
            }
            if (c == ',') {
                // After "," an object needs a key and a list needs a value, so a "}" or "]" right
                // after "," is an error.
                state_ = levels_.back().object ? State::Key : State::Value;
                return 1;
            }
            if (c == (levels_.back().object ? '}' : ']')) {
                CloseContainer();
                return 1;
            }
            SyntaxError(levels_.back().object ? "\",\" or \"}\" is expected"
                                              : "\",\" or \"]\" is expected");
            return 0;
        case State::Done:
            SyntaxError("text after the end of the JSON");
            return 0;
        default:
            return 1;
    }
}

void SatnogsJsonParser::BeginValue(char c) {
    // These are the only bytes that can start a JSON value; the rest of each value is checked by
    // its own state.
    if (c != '{' && c != '[' && c != '"' && c != 't' && c != 'f' && c != 'n' && c != '-' &&
        !IsDigit(c)) {
        SyntaxError("a value is expected");
        return;
    }
    const Role parent = ParentRole();
    Role role = Role::Other;
    Sink sink = Sink::Discard;
    // The top-level value must be the list itself or the object holding "results". Anything else
    // is reported once and the rest of the file is passed over, without resync.
    if (parent == Role::Root) {
        if (c != '[' && c != '{') {
            sink_.OnUnreadable(line_, "not a list of frames");
            state_ = State::Failed;
            return;
        }
        role = c == '[' ? Role::FrameList : Role::ResultsHolder;
    } else if (parent == Role::ResultsHolder && field_ == Field::Results) {
        // A "results" that is not a list is reported but still parsed as Other, so the JSON after
        // it stays in step.
        if (c == '[')
            role = Role::FrameList;
        else
            sink_.OnUnreadable(line_, "\"results\" is not a list");
    } else if (parent == Role::FrameList) {
        if (c == '{')
            role = Role::FrameObject;
        else
            sink_.OnUnreadable(line_, "entry is not an object");
    } else if (parent == Role::FrameObject) {
        // null counts as a missing field; any other value that is no text cannot be read.
        const FieldState state = c == '"'   ? FieldState::Read
                                 : c == 'n' ? FieldState::Missing
                                            : FieldState::NotText;
        if (field_ == Field::Frame) {
            frameState_ = state;
            sink = Sink::Frame;
            frame_.Reset();
        } else if (field_ == Field::Timestamp) {
            timestampState_ = state;
            sink = Sink::Timestamp;
            timestamp_.clear();
            timestampTooLong_ = false;
        } else if (field_ == Field::Observer) {
            // The observer has no FieldState: a missing or non-text observer leaves the name
            // empty, and the frame is still sent.
            sink = Sink::Observer;
            observer_.clear();
            observerFull_ = false;
        }
    }

    switch (c) {
        case '{':
        case '[':
            // levels_ never grows past kMaxDepth, so its reserved capacity is never exceeded.
            if (levels_.size() == kMaxDepth) {
                SyntaxError("nested too deeply");
                return;
            }
            levels_.push_back({c == '{', role});
            // The list's depth is remembered for SyntaxError and StepResync.
            if (role == Role::FrameList)
                frameListDepth_ = levels_.size();
            if (role == Role::FrameObject)
                StartFrameObject();
            state_ = c == '{' ? State::FirstKey : State::FirstValue;
            return;
        case '"':
            // A text value goes to the sink chosen above; outside a frame object's three fields
            // that sink is Discard.
            readingKey_ = false;
            stringSink_ = sink;
            escape_ = 0;
            highSurrogate_ = 0;
            state_ = State::String;
            return;
        case 't':
            literal_ = "true";
            break;
        case 'f':
            literal_ = "false";
            break;
        case 'n':
            literal_ = "null";
            break;
        default:  // a number
            // The first byte sets the number's state directly; a leading "-" still needs a digit.
            numberState_ = c == '-' ? kMinus : c == '0' ? kLeadingZero : kIntegerDigits;
            state_ = State::Number;
            return;
    }
    // The first byte of the literal has already matched.
    literalAt_ = 1;
    state_ = State::Literal;
}

void SatnogsJsonParser::EndValue() {
    state_ = State::AfterValue;
}

void SatnogsJsonParser::CloseContainer() {
    // The level is copied before the pop, since back() would refer to a removed element
    // afterwards.
    const Level closed = levels_.back();
    levels_.pop_back();
    // Closing a frame object is where its fields are checked and sent.
    if (closed.role == Role::FrameObject)
        EndFrameObject();
    // After the list closes, errors no longer resync.
    if (closed.role == Role::FrameList)
        frameListDepth_ = 0;
    EndValue();
}

std::size_t SatnogsJsonParser::StepString(std::string_view bytes, std::size_t at) {
    std::size_t i = at;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (escape_ == 0) {
            std::size_t runEnd = i;
            // Scans a run of plain bytes at once, stopping at a quote, a backslash or a control
            // byte. Bytes of 0x80 and above pass through as they are, without UTF-8 checks.
            while (runEnd < bytes.size() && bytes[runEnd] != '"' && bytes[runEnd] != '\\' &&
                   static_cast<unsigned char>(bytes[runEnd]) >= 0x20)
                ++runEnd;
            if (runEnd > i) {
                // A run may end at the end of bytes; the string state persists, so the next Feed
                // continues the string.
                PutStringBytes(bytes.substr(i, runEnd - i));
                i = runEnd;
                continue;
            }
            if (c == '"') {
                EndString();
                // The closing quote counts as used.
                return i + 1 - at;
            }
            if (c != '\\') {
                SyntaxError("a control character in a text");
                // The control byte is not used, so it is looked at again in the Resync or Failed
                // state.
                return i - at;
            }
            // escape_ survives the end of bytes, so an escape split across Feed calls still
            // continues.
            escape_ = 1;
            ++i;
            continue;
        }
        if (escape_ == 1) {
            char plain = 0;
            switch (c) {
                case '"':
                case '\\':
                case '/':
                    plain = c;
                    break;
                case 'b':
                    plain = '\b';
                    break;
                case 'f':
                    plain = '\f';
                    break;
                case 'n':
                    plain = '\n';
                    break;
                case 'r':
                    plain = '\r';
                    break;
                case 't':
                    plain = '\t';
                    break;
                case 'u':
                    // escape_ counts through 2, 3, 4 and 5 as the four hex digits arrive; the
                    // fourth digit makes it 6 and ends the escape.
                    escape_ = 2;
                    unicode_ = 0;
                    ++i;
                    continue;
                default:
                    SyntaxError("an unknown escape in a text");
                    return i - at;
            }
            escape_ = 0;
            // A one-byte escape goes through PutStringBytes too, so any pending high surrogate is
            // flushed before it.
            PutStringBytes({&plain, 1});
            ++i;
            continue;
        }
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            SyntaxError("\\u without four hex digits");
            return i - at;
        }
        unicode_ = unicode_ << 4 | static_cast<std::uint32_t>(digit);
        ++i;
        if (++escape_ < 6)
            continue;
        escape_ = 0;
        // A high half is held until the next escape. PutStringBytes({}) first turns any earlier
        // unpaired high half into U+FFFD.
        if (unicode_ >= 0xD800 && unicode_ <= 0xDBFF) {
            PutStringBytes({});  // a high half before it stands alone
            highSurrogate_ = unicode_;
        } else if (unicode_ >= 0xDC00 && unicode_ <= 0xDFFF && highSurrogate_ != 0) {
            const std::uint32_t high = highSurrogate_;
            highSurrogate_ = 0;
            PutCodePoint(0x10000 + ((high - 0xD800) << 10) + (unicode_ - 0xDC00));
        } else {
            // Any other code point lands here, including a low half with no high half before it,
            // which PutCodePoint turns into U+FFFD.
            PutCodePoint(unicode_);
        }
    }
    // The string continues in the next Feed.
    return i - at;
}

void SatnogsJsonParser::PutCodePoint(std::uint32_t codePoint) {
    // Surrogate code points cannot be encoded in UTF-8.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
        codePoint = 0xFFFD;  // half of a pair
    char out[4];
    std::size_t size = 0;
    // Standard UTF-8 uses 1 to 4 bytes by range: 0xE9 becomes 0xC3 0xA9, and 0x1F600 becomes four
    // bytes starting with 0xF0.
    if (codePoint < 0x80) {
        out[size++] = static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out[size++] = static_cast<char>(0xC0 | codePoint >> 6);
        out[size++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out[size++] = static_cast<char>(0xE0 | codePoint >> 12);
        out[size++] = static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out[size++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out[size++] = static_cast<char>(0xF0 | codePoint >> 18);
        out[size++] = static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        out[size++] = static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out[size++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    PutStringBytes({out, size});
}

void SatnogsJsonParser::PutStringBytes(std::string_view run) {
    // A high surrogate followed by anything but its low half stands alone: U+FFFD.
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        // highSurrogate_ is cleared before the call, so the recursion stops after one replacement.
        PutStringBytes("\xEF\xBF\xBD");
    }
    switch (stringSink_) {
        case Sink::Key:
            // A run that does not fit sets the flag and is dropped whole; EndString then matches
            // no field.
            if (key_.size() + run.size() <= kLongestKey)
                key_ += run;
            else
                keyTooLong_ = true;
            break;
        case Sink::Frame:
            frame_.Put(run);
            break;
        case Sink::Timestamp:
            // A timestamp over the bound is flagged, and EndFrameObject reports it as not ISO
            // 8601.
            if (timestamp_.size() + run.size() <= kLongestTimestamp)
                timestamp_ += run;
            else
                timestampTooLong_ = true;
            break;
        case Sink::Observer:
            if (observerFull_)
                break;
            // Takes only what fits: with 250 bytes kept, a 10-byte run appends 6.
            observer_.append(run.substr(0, kLongestObserver - observer_.size()));
            if (observer_.size() == kLongestObserver) {
                // The rest of the name is passed over, wherever its pieces end.
                observerFull_ = true;
                // The cut may fall inside a multi-byte character. It is trimmed back to the last
                // whole one, which can leave the name shorter than the bound.
                TrimToWholeCharacter(observer_);
            }
            break;
        case Sink::Discard:
            break;
    }
}

void SatnogsJsonParser::EndString() {
    // A high half right before the closing quote stands alone and becomes U+FFFD.
    if (highSurrogate_ != 0)
        PutStringBytes({});
    if (!readingKey_) {
        EndValue();
        return;
    }
    readingKey_ = false;
    state_ = State::Colon;
    // field_ is reset for every key, so a key that is dropped or unknown makes its value Other.
    field_ = Field::Other;
    if (stringSink_ != Sink::Key || keyTooLong_)
        return;
    // In the holder only "results" counts; in a frame object only the three fields count.
    if (ParentRole() == Role::ResultsHolder) {
        if (key_ == "results")
            field_ = Field::Results;
    } else if (key_ == "frame") {
        field_ = Field::Frame;
    } else if (key_ == "timestamp") {
        field_ = Field::Timestamp;
    } else if (key_ == "observer") {
        field_ = Field::Observer;
    }
}

void SatnogsJsonParser::StartFrameObject() {
    // Reports about the entry carry the line of its "{".
    objectLine_ = line_;
    // Every field starts as missing, so an entry without one of these keys is reported as missing
    // it.
    frameState_ = timestampState_ = FieldState::Missing;
    frame_.Reset();
    timestamp_.clear();
    timestampTooLong_ = false;
    observer_.clear();
    observerFull_ = false;
    field_ = Field::Other;
}

void SatnogsJsonParser::EndFrameObject() {
    // The checks run in a fixed order, and the first failure is the one reported: frame, frame
    // contents, timestamp, then time format.
    if (frameState_ != FieldState::Read) {
        sink_.OnUnreadable(objectLine_,
                           frameState_ == FieldState::Missing ? "no frame" : "frame is not a text");
        return;
    }
    const HexFrameCollector::Outcome outcome = frame_.Finish();
    // An oversized frame still goes through the timestamp checks, so it is counted as oversized
    // only when the rest of its entry is readable.
    if (outcome != HexFrameCollector::Outcome::Frame &&
        outcome != HexFrameCollector::Outcome::Oversized) {
        sink_.OnUnreadable(objectLine_, HexFrameCollector::Reason(outcome));
        return;
    }
    if (timestampState_ != FieldState::Read) {
        sink_.OnUnreadable(objectLine_, timestampState_ == FieldState::Missing
                                            ? "no timestamp"
                                            : "timestamp is not a text");
        return;
    }
    const auto time = timestampTooLong_ ? std::nullopt : ReadIsoUtcTime(timestamp_);
    if (!time) {
        sink_.OnUnreadable(objectLine_, "timestamp is not an ISO 8601 UTC time");
        return;
    }
    if (outcome == HexFrameCollector::Outcome::Oversized) {
        sink_.OnOversizedFrame(objectLine_);
        return;
    }
    // The observer is optional and may be empty.
    sink_.OnFrame({*time, observer_, frame_.Bytes(), objectLine_});
}

}  // namespace morvane
