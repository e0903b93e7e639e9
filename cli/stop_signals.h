#pragma once

#include <csignal>

namespace morvane {

// While one lives, SIGINT and SIGTERM only raise a flag, which the event loop polls: the run then
// ends as if its time were up, writing its outputs. The previous handlers come back after it.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool Raised() const;

  private:
    using Handler = void (*)(int);
    Handler previousInterrupt_;
    Handler previousTerminate_;
};

}  // namespace morvane
