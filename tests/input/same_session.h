#pragma once

#include <cstring>

#include <gtest/gtest.h>

#include "core/decoder_session.h"

namespace morvane::testing {

// Everything a reader leaves in a session: the records of the current load, the frame buffer, the
// frame length and the reception time that carry over.
inline void ExpectSameSession(const DecoderSession& a, const DecoderSession& b) {
    ASSERT_EQ(a.epsStore.Count(), b.epsStore.Count());
    ASSERT_EQ(a.uhfStore.Count(), b.uhfStore.Count());
    for (const auto* store : {&a.epsStore, &a.uhfStore}) {
        const RecordStore& other = store == &a.epsStore ? b.epsStore : b.uhfStore;
        for (int n = 1; n <= store->Count(); ++n) {
            EXPECT_EQ(store->Record(n)->timestamp, other.Record(n)->timestamp);
            EXPECT_EQ(0,
                      std::memcmp(store->Record(n)->values.data(), other.Record(n)->values.data(),
                                  sizeof(double) * kChannelCount));
        }
    }
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.frameLength, b.frameLength);
    EXPECT_EQ(a.currentTimestamp, b.currentTimestamp);
}

}  // namespace morvane::testing
