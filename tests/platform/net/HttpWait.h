#pragma once
// Runs frames until `done` is true or a generous wall-clock limit passes, for
// results that come back from a worker thread.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/runtime/Runtime.h"

namespace qv::testing {

inline bool framesUntil(Runtime& rt, const std::function<bool()>& done, double limitSeconds = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    rt.frame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace qv::testing
