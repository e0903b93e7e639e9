#include "core/beacon_decoders.h"

namespace morvane {

bool DispatchFrame(DecoderSession& session) {
    const int length = session.frameLength;
    if (length == 112 || length == 113) {
        DecodeEpsBeacon(session);
        return true;
    }
    if (length == 62) {
        DecodeUhfBeacon(session);
        return true;
    }
    return false;
}

}  // namespace morvane
