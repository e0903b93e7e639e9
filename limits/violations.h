#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/channel_limits.h"
#include "core/decoder_session.h"

namespace morvane {

// A value out of its channel's limits: channel of record `record` of the kind's store, which was
// received at `time`.
struct Violation {
    BeaconKind kind;
    int record;
    int channel;
    double value;
    LimitLevel level;  // yellow or red
    const TimestampText* time;
};

struct ViolationCounts {
    std::int64_t yellow = 0;
    std::int64_t red = 0;

    LimitLevel Worst() const {
        return red > 0 ? LimitLevel::Red : yellow > 0 ? LimitLevel::Yellow : LimitLevel::Green;
    }
};

// What checking the records of one beacon kind needs: the band of values that are green for
// each of its channels (all values for channels without limits). A value v violates exactly
// when it lies outside its green band: v < max(red_low, yellow_low) or
// v > min(yellow_high, red_high); NaN lies outside no band. One branch-free sweep over the kind's
// values (two at a time where the processor has SSE2) finds the channels to look at, so that a
// record costs the same whichever of its channels have limits.
struct KindCheck {
    KindCheck(const LimitTable& table, BeaconKind kind);

    // Bit c is set where channel c's value lies outside its green band.
    std::uint64_t Outside(const TelemetryRecord& record) const {
        std::uint64_t outside = 0;
#if defined(__SSE2__)
        static_assert(kFirstUhfChannel % 2 == 0 && kChannelCount % 2 == 0);
        for (int c = firstChannel; c < endChannel; c += 2) {
            const __m128d v = _mm_loadu_pd(&record.values[c]);
            const __m128d out = _mm_or_pd(_mm_cmplt_pd(v, _mm_load_pd(&greenLow[c])),
                                          _mm_cmpgt_pd(v, _mm_load_pd(&greenHigh[c])));
            outside |= static_cast<std::uint64_t>(_mm_movemask_pd(out)) << c;
        }
#else
        for (int c = firstChannel; c < endChannel; ++c) {
            const double v = record.values[c];
            outside |= static_cast<std::uint64_t>(v < greenLow[c] || v > greenHigh[c]) << c;
        }
#endif
        return outside;
    }

    int firstChannel;
    int endChannel;
    bool anyLimits = false;
    alignas(16) std::array<double, kChannelCount> greenLow;
    alignas(16) std::array<double, kChannelCount> greenHigh;
    std::array<ChannelLimits, kChannelCount> limits;
};

// Checks records against the limits one at a time, counts the violations and, when asked to,
// keeps them for the list. Attached to a session, it checks every record as the load decodes
// it, while the record is still in the cache; CheckStores checks what the stores already hold.
// Either way each kind's records must come in ascending order.
class ViolationCheck : public RecordObserver {
  public:
    enum class Keep { List, CountsOnly };
    explicit ViolationCheck(const LimitTable& table, Keep keep = Keep::List);

    void RecordDecoded(BeaconKind kind, int n, const TelemetryRecord& record) override;
    // Checks records 1..count of the EPS store, then of the UHF store.
    void CheckStores(const DecoderSession& session);

    const ViolationCounts& Counts() const { return counts_; }

    // Hands every violation kept to visit: the EPS store first, then the UHF store, each in
    // record order, channels in ascending order within a record.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (const BeaconKind kind : {BeaconKind::Eps, BeaconKind::Uhf}) {
            const Kept& kept = kept_[Index(kind)];
            for (const Found& found : kept.found) {
                const FoundRecord& record = kept.records[found.recordIndex];
                visit(Violation{kind, record.number, found.channel, found.value, found.level,
                                &record.time});
            }
        }
    }

  private:
    // What the list needs is kept while the record is at hand: reading it back later from a
    // record long out of the cache costs more than writing its line.
    struct FoundRecord {
        int number;
        TimestampText time;
    };
    struct Found {
        std::uint32_t recordIndex;  // in Kept::records
        std::uint8_t channel;
        LimitLevel level;
        double value;
    };
    // Deques grow by small blocks and never move what they hold: a growing vector would free
    // buffers large enough to raise malloc's mapping threshold in the middle of a load (see
    // ReadLimitsFile).
    struct Kept {
        std::deque<FoundRecord> records;
        std::deque<Found> found;
    };
    static int Index(BeaconKind kind) { return kind == BeaconKind::Eps ? 0 : 1; }

    std::array<KindCheck, 2> kinds_;
    bool keepList_;
    std::array<Kept, 2> kept_;
    ViolationCounts counts_;
};

// The violations of the records the session's stores hold, in ViolationCheck's order.
template <typename Visit>
ViolationCounts ForEachViolation(const DecoderSession& session, const LimitTable& table,
                                 Visit&& visit) {
    ViolationCheck check(table);
    check.CheckStores(session);
    check.ForEach(visit);
    return check.Counts();
}

}  // namespace morvane
