/*
 * Resets both stores' counts together with the station table, and appends records stamped with the
 * session's current timestamp.
 */
#include "core/decoder_session.h"

namespace morvane {

void DecoderSession::ResetRecordCounts() {
    epsStore.ResetCount();
    uhfStore.ResetCount();
    stations.Clear();
    epsCountSet = true;
}

TelemetryRecord& DecoderSession::AppendRecord(BeaconKind kind) {
    return Store(kind).Append(currentTimestamp);
}

}  // namespace morvane
