/*
 * Parses the CSV export with one state machine per line. In Time it collects exactly 19 characters
 * into time_, needs "|" next, and checks the time. In Frame the rest of the line goes in bulk to
 * the HexFrameCollector. In Skip the rest is passed over after an unreadable line has been
 * reported. EndLine reports the line's outcome, advances line_ and returns to Time. Finish must
 * follow the last Feed, so that a last line with no line feed is reported.
 */
#include "input/satnogs_csv_parser.h"

#include <cstring>

namespace morvane {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

void SatnogsCsvParser::Unreadable(std::string_view reason) {
    sink_.OnUnreadable(line_, reason);
    state_ = State::Skip;
}

void SatnogsCsvParser::Feed(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (state_ == State::Time) {
            const char c = bytes[i++];
            if (c == '\n') {
                EndLine();
                continue;
            }
            // A line holding nothing but blanks never sets lineStarted_, so EndLine reports
            // nothing for it; a CR before LF counts as a blank.
            if (!lineStarted_ && IsBlank(c) && timeSize_ == 0)
                continue;  // white space before anything else: perhaps a blank line
            lineStarted_ = true;
            // Once the line has started, blanks are kept as time characters too.
            if (timeSize_ < sizeof time_) {
                time_[timeSize_++] = c;
                continue;
            }
            // The twentieth character of the line must be the separator.
            if (c != '|') {
                Unreadable("no \"|\" after a time of the form YYYY-MM-DD HH:MM:SS");
                continue;
            }
            const auto time = ReadReceptionTime({time_, sizeof time_});
            // Besides ReadReceptionTime accepting the time, character 10, between date and time,
            // must be a space.
            if (!time || time_[10] != ' ') {
                Unreadable("time is not a UTC time of the form YYYY-MM-DD HH:MM:SS");
                continue;
            }
            lineTime_ = *time;
            frame_.Reset();
            state_ = State::Frame;
            continue;
        }
        // The rest of the line goes to the frame or is passed over.
        const void* found = std::memchr(bytes.data() + i, '\n', bytes.size() - i);
        const std::size_t end =
            found == nullptr
                ? bytes.size()
                : static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
        if (state_ == State::Frame)
            frame_.Put(bytes.substr(i, end - i));
        i = end;
        if (found != nullptr) {
            ++i;
            EndLine();
        }
    }
}

void SatnogsCsvParser::EndLine() {
    // Fewer than 19 characters is too short. Exactly 19 followed by the line end lacks the "|".
    // Skip lines were reported already.
    if (state_ == State::Time && lineStarted_) {
        sink_.OnUnreadable(line_, timeSize_ < sizeof time_
                                      ? "line too short for a time and a frame"
                                      : "no \"|\" after a time of the form YYYY-MM-DD HH:MM:SS");
    } else if (state_ == State::Frame) {
        const HexFrameCollector::Outcome outcome = frame_.Finish();
        if (outcome == HexFrameCollector::Outcome::Frame) {
            // The CSV names no station, so the observer is empty.
            sink_.OnFrame({lineTime_, {}, frame_.Bytes(), line_});
        } else if (outcome == HexFrameCollector::Outcome::Oversized) {
            sink_.OnOversizedFrame(line_);
        } else {
            sink_.OnUnreadable(line_, HexFrameCollector::Reason(outcome));
        }
    }
    ++line_;
    state_ = State::Time;
    timeSize_ = 0;
    lineStarted_ = false;
}

void SatnogsCsvParser::Finish() {
    // Finish reports a last line that started, or one in Frame or Skip; after a closing line feed
    // both tests fail and nothing more is reported.
    if (lineStarted_ || state_ != State::Time)
        EndLine();
}

}  // namespace morvane
