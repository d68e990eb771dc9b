#pragma once
// An engine clock for tests: pauses of a few microseconds, so that
// countdowns meant for minutes run in seconds. Reads wait 2 ms for a byte,
// which keeps a busy machine from running a countdown out; a test of a
// silent line sets 0, and the countdown then takes milliseconds.
#include <atomic>
#include <chrono>
#include <thread>

#include "kv_clock.h"

namespace kelvarin::testing {

class FastClock final : public EngineClock {
 public:
  void sleepMs(unsigned ms) override {
    if (ms) std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  int readTimeoutMs(std::size_t) override { return readMs.load(); }
  std::atomic<int> readMs{2};
};

struct ScopedClock {
  explicit ScopedClock(EngineClock* clock) { setEngineClock(clock); }
  ~ScopedClock() { setEngineClock(nullptr); }
};

}  // namespace kelvarin::testing
