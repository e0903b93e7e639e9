#include "core/beacon_decoders.h"

namespace morvane {

namespace {

void TellObserver(DecoderSession& session, BeaconKind kind) {
    if (session.recordObserver == nullptr)
        return;
    const RecordStore& store = session.Store(kind);
    session.recordObserver->RecordDecoded(kind, store.Count(), *store.Record(store.Count()));
}

}  // namespace

bool DispatchFrame(DecoderSession& session) {
    const int length = session.frameLength;
    if (length == 112 || length == 113) {
        DecodeEpsBeacon(session);
        TellObserver(session, BeaconKind::Eps);
        return true;
    }
    if (length == 62) {
        DecodeUhfBeacon(session);
        TellObserver(session, BeaconKind::Uhf);
        return true;
    }
    return false;
}

}  // namespace morvane
