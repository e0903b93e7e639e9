#pragma once

// What every fuzz target checks after a reader has run, and the cheap reset that lets one session
// serve every run. A broken rule aborts, which libFuzzer reports as a crash with the input.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/decoder_session.h"
#include "input/read_result.h"

namespace morvane::fuzz {

[[noreturn]] inline void Broken(const char* rule) {
    std::fprintf(stderr, "fuzz check failed: %s\n", rule);
    std::abort();
}

inline void Check(bool holds, const char* rule) {
    if (!holds)
        Broken(rule);
}

// Puts the session back into the state of a new one as far as any reader can tell: the frame
// buffer, frame length and reception time that carry over, and counts of 0. Records above the
// count keep what an earlier run left; no reader looks at them, and making new stores for every
// run (two chunks of 1024 records) would cost more than the reading itself.
inline void StartRun(DecoderSession& session) {
    session.frame.fill(0);
    session.frameLength = 0;
    session.currentTimestamp = TimestampText();
    session.ResetRecordCounts();
}

struct Counts {
    int eps = 0;
    int uhf = 0;
};

inline Counts CountsOf(const DecoderSession& session) {
    return {session.epsStore.Count(), session.uhfStore.Count()};
}

inline void CheckCountsDidNotFall(Counts before, const DecoderSession& session) {
    const Counts now = CountsOf(session);
    Check(now.eps >= before.eps && now.uhf >= before.uhf, "record counts never fall within a load");
}

// Records from number `first` on: timestamps of at most 19 characters, finite values except NaN
// in the thermistor channels 41 and 42.
inline void CheckRecords(const DecoderSession& session, Counts first = {1, 1}) {
    Check(session.currentTimestamp.View().size() <= TimestampText::kMaxSize,
          "the reception time has at most 19 characters");
    for (const RecordStore* store : {&session.epsStore, &session.uhfStore}) {
        const int from = store == &session.epsStore ? first.eps : first.uhf;
        for (int n = from; n <= store->Count(); ++n) {
            const TelemetryRecord* record = store->Record(n);
            Check(record != nullptr, "every counted record exists");
            Check(record->timestamp.View().size() <= TimestampText::kMaxSize,
                  "timestamps have at most 19 characters");
            for (int channel = 0; channel < kChannelCount; ++channel) {
                const double value = record->values[static_cast<std::size_t>(channel)];
                const bool mayBeNaN = channel == 41 || channel == 42;
                Check(std::isfinite(value) || (mayBeNaN && std::isnan(value)),
                      "values are finite, or NaN in channels 41 and 42");
            }
        }
    }
}

}  // namespace morvane::fuzz
