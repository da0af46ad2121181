// Waiting for an effect of another process: tests wait for what they check, never for a fixed time.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "testsupport/machine_slowness.h"

namespace zt::testing {

// Asks done() every 20 ms until it holds (true) or the budget of seconds (as a quiet machine needs them,
// stretched on a slow one) has passed (false).
inline bool WaitFor(const std::function<bool()>& done, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(Budget(seconds));
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace zt::testing
