/*
 * Routes a finished frame to a decoder by its length, then passes the newly appended record to the
 * session's observer, if there is one.
 */
#include "core/beacon_decoders.h"

namespace morvane {

namespace {

RecordRef Added(DecoderSession& session, BeaconKind kind) {
    const RecordStore& store = session.Store(kind);
    // The decoder has just appended, so the store's count is the new record's number.
    const RecordRef added{kind, store.Count()};
    if (session.recordObserver != nullptr)
        session.recordObserver->RecordDecoded(kind, added.number, *store.Record(added.number));
    return added;
}

}  // namespace

std::optional<RecordRef> DispatchFrame(DecoderSession& session) {
    const int length = session.frameLength;
    // Frames of 112 or 113 bytes are EPS beacons and 62 bytes are UHF; any other length yields no
    // record.
    if (length == 112 || length == 113) {
        DecodeEpsBeacon(session);
        return Added(session, BeaconKind::Eps);
    }
    if (length == 62) {
        DecodeUhfBeacon(session);
        return Added(session, BeaconKind::Uhf);
    }
    return std::nullopt;
}

}  // namespace morvane
