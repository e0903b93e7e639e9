#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "core/decoder_session.h"

namespace morvane {

// A channel's values over the records of its store; records without a value (NaN) are left out.
struct ChannelStatistics {
    std::int64_t count = 0;
    double minimum = std::numeric_limits<double>::infinity();
    double maximum = -std::numeric_limits<double>::infinity();
    double sum = 0;

    double Mean() const { return sum / static_cast<double>(count); }
};

// The statistics of every channel over the current load: EPS channels over the EPS store, UHF
// channels over the UHF store. Kept up to date as records come in: after a reset the stores are
// read again from record 1, otherwise only the records appended since the last update.
class LoadStatistics {
  public:
    // Brings the statistics up to date with the session's stores; true when anything changed.
    bool Update(const DecoderSession& session);
    const ChannelStatistics& Of(int channel) const { return channels_[channel]; }

  private:
    struct Covered {
        const RecordStore* store = nullptr;
        RecordStore::Mark mark;
    };
    bool UpdateStore(const RecordStore& store, int firstChannel, int endChannel, Covered& covered);

    std::array<ChannelStatistics, kChannelCount> channels_{};
    Covered eps_;
    Covered uhf_;
};

}  // namespace morvane
