#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/name_table.h"
#include "core/telemetry_record.h"

namespace morvane {

// The ground stations that heard one record's transmission.
struct StationsHeard {
    int stations = 0;
    // The names the export gives, in the order the stations heard it; fewer than the stations
    // where the export names none (SatNOGS DB's CSV). Valid until the table changes.
    std::vector<std::string_view> observers;
};

// Who heard the records of a merged network load, kept beside the stores and keyed by kind and
// record number, so that records stay small and trivially copyable. An open command's reset
// clears it; records of other loads have no entry.
class StationTable {
  public:
    void Clear();
    // Notes the stations of record n (from 1) of a kind.
    void Note(BeaconKind kind, int record, int stations,
              std::span<const std::string_view> observers);
    // No value where the record has no entry.
    std::optional<StationsHeard> Of(BeaconKind kind, int record) const;

  private:
    struct Entry {
        std::uint32_t firstObserver = 0;
        std::uint32_t observerCount = 0;
        std::int32_t stations = 0;  // 0: no entry
    };
    std::array<std::vector<Entry>, 2> entries_;  // by kind, record n at n - 1
    std::vector<std::uint32_t> observerIds_;
    NameTable names_;
};

}  // namespace morvane
