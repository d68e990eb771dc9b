#pragma once
// The comms states a host's progress callback saw, in order; tests and the
// download benchmark poll it from their own thread.
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "kelvarin.h"

namespace kelvarin::testing {

struct StateLog {
  std::mutex mutex;
  std::vector<kv_state> states;

  // A kv_progress_callback; param is the log.
  static void record(kv_state s, intptr_t param) {
    auto* log = reinterpret_cast<StateLog*>(param);
    std::lock_guard lock(log->mutex);
    // ssSending comes once for every block; one entry stands for a run.
    if (s == ssSending && !log->states.empty() && log->states.back() == ssSending) return;
    log->states.push_back(s);
  }
  std::vector<kv_state> get() {
    std::lock_guard lock(mutex);
    return states;
  }
  void clear() {
    std::lock_guard lock(mutex);
    states.clear();
  }
  bool has(kv_state s) {
    std::lock_guard lock(mutex);
    return std::find(states.begin(), states.end(), s) != states.end();
  }
  bool endsWith(const std::vector<kv_state>& tail) {
    std::lock_guard lock(mutex);
    return states.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), states.rbegin());
  }
};

}  // namespace kelvarin::testing
