/*
 * Installs one handler for SIGINT and SIGTERM that only sets a shared flag, which Raised polls;
 * the destructor restores the handlers found at construction.
 */
#include "cli/stop_signals.h"

namespace morvane {

namespace {

// All a signal handler may safely touch.
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) {
    stopRequested = 1;
}

}  // namespace

StopSignals::StopSignals() {
    // Cleared first so that a signal caught under an earlier instance does not end this run.
    stopRequested = 0;
    previousInterrupt_ = std::signal(SIGINT, RequestStop);
    previousTerminate_ = std::signal(SIGTERM, RequestStop);
}

StopSignals::~StopSignals() {
    std::signal(SIGINT, previousInterrupt_ == SIG_ERR ? SIG_DFL : previousInterrupt_);
    std::signal(SIGTERM, previousTerminate_ == SIG_ERR ? SIG_DFL : previousTerminate_);
}

bool StopSignals::Raised() const {
    return stopRequested != 0;
}

}  // namespace morvane
