// For gui tests: letting the toolkit's loop run while paints, sizes and the server's answers arrive.
#pragma once

#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/app.h>

namespace zt::testing {

inline void Settle(long milliseconds = 250) {
  wxStopWatch watch;
  while (watch.Time() < milliseconds) {
    wxYield();
    wxMilliSleep(10);
  }
}

// Runs the loop until the condition holds; false when it still does not after the time.
template <class Condition>
bool WaitFor(Condition condition, long milliseconds = 3000) {
  wxStopWatch watch;
  while (!condition()) {
    if (watch.Time() > milliseconds) return false;
    wxYield();
    wxMilliSleep(10);
  }
  return true;
}

}  // namespace zt::testing
