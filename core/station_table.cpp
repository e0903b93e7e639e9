/*
 * Keeps one entry per record number for each kind, pointing into a shared list of observer ids
 * whose names are interned in the name table. Note adds a record's ids to the end of that list,
 * and Of turns them back into names.
 */
#include "core/station_table.h"

namespace morvane {

namespace {

std::size_t KindIndex(BeaconKind kind) {
    return kind == BeaconKind::Eps ? 0 : 1;
}

}  // namespace

void StationTable::Clear() {
    for (auto& entries : entries_)
        entries.clear();
    observerIds_.clear();
    names_.Clear();
}

void StationTable::Note(BeaconKind kind, int record, int stations,
                        std::span<const std::string_view> observers) {
    if (record < 1)
        return;
    std::vector<Entry>& entries = entries_[KindIndex(kind)];
    // Resizing fills skipped records with entries whose stations are 0, which Of reports as no
    // entry; noting record 5 first gives four such entries.
    if (entries.size() < static_cast<std::size_t>(record))
        entries.resize(static_cast<std::size_t>(record));
    Entry& entry = entries[static_cast<std::size_t>(record) - 1];
    // Noting a record again points its entry at new ids at the end of the list; the old ids stay
    // in the list.
    entry.firstObserver = static_cast<std::uint32_t>(observerIds_.size());
    entry.observerCount = static_cast<std::uint32_t>(observers.size());
    entry.stations = stations;
    for (std::string_view name : observers)
        observerIds_.push_back(names_.Id(name));
}

std::optional<StationsHeard> StationTable::Of(BeaconKind kind, int record) const {
    const std::vector<Entry>& entries = entries_[KindIndex(kind)];
    if (record < 1 || static_cast<std::size_t>(record) > entries.size())
        return std::nullopt;
    const Entry& entry = entries[static_cast<std::size_t>(record) - 1];
    // A record noted with 0 stations also reads as having no entry.
    if (entry.stations == 0)
        return std::nullopt;
    StationsHeard heard;
    heard.stations = entry.stations;
    heard.observers.reserve(entry.observerCount);
    for (std::uint32_t i = 0; i < entry.observerCount; ++i)
        heard.observers.push_back(names_.Name(observerIds_[entry.firstObserver + i]));
    return heard;
}

}  // namespace morvane
