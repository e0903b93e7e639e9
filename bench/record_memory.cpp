// Memory taken per decoded record: decodes a million EPS beacons into a session and reads the
// growth of the resident set.
#include <cstdio>

#include "bench/resident_memory.h"
#include "core/beacon_decoders.h"

using morvane::bench::ResidentKiB;

int main() {
    auto* session = new morvane::DecoderSession;
    session->frame[0] = 1;
    session->frame[1] = 5;
    session->frame[2] = 2;
    session->frame[90] = session->frame[92] = 8;  // mid-scale thermistors
    session->frameLength = 113;
    session->currentTimestamp.Assign("2026-11-28 09:41:13");
    const long before = ResidentKiB();
    for (int steps = 1; steps <= 4; ++steps) {
        const int target = steps * 250000;
        while (session->epsStore.Count() < target) {
            session->frame[7] = static_cast<unsigned char>(session->epsStore.Count());
            morvane::DispatchFrame(*session);
        }
        const double perRecord = (ResidentKiB() - before) * 1024.0 / target;
        std::printf("%8d records: %6.1f bytes per record\n", target, perRecord);
    }
    return 0;
}
