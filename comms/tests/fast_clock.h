#pragma once
// An engine clock for tests: pauses of a few microseconds and reads that
// take only what is there, so that countdowns meant for seconds run in
// milliseconds.
#include <chrono>
#include <thread>

#include "kv_clock.h"

namespace kelvarin::testing {

class FastClock final : public EngineClock {
 public:
  void sleepMs(unsigned ms) override {
    if (ms) std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  int readTimeoutMs(std::size_t) override { return 0; }
};

struct ScopedClock {
  explicit ScopedClock(EngineClock* clock) { setEngineClock(clock); }
  ~ScopedClock() { setEngineClock(nullptr); }
};

}  // namespace kelvarin::testing
