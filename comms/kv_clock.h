#pragma once
// The download engine's sense of time: its pauses and the line timeout of a
// read. Tests replace it so that the long countdowns of a silent line run in
// milliseconds.
#include <chrono>
#include <cstddef>
#include <thread>

namespace kelvarin {

class EngineClock {
 public:
  virtual ~EngineClock() = default;
  virtual void sleepMs(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  // How long a read of `bytes` bytes waits for them: 10 ms a byte.
  virtual int readTimeoutMs(std::size_t bytes) { return static_cast<int>(bytes * 10); }
};

// The clock of the process unless a test installed another.
EngineClock& engineClock();
// Null puts the real clock back. The clock must outlive its use.
void setEngineClock(EngineClock* clock);

}  // namespace kelvarin
