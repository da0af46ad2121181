// For gui tests: letting the toolkit's loop run while paints, sizes and the server's answers arrive.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "testsupport/machine_slowness.h"

namespace zt::testing {

// A busy or 2-core machine may take seconds to map a window or deliver a click; waits end on the effect,
// and this is only how long to go on before calling the effect missing (on a quiet machine: Budget stretches it).
inline constexpr long kWaitLimitMs = 30000;

// Only for giving the loop a turn where nothing observable follows; tests wait for effects with WaitFor.
inline void Settle(long milliseconds = 250) {
  wxStopWatch watch;
  while (watch.Time() < milliseconds) {
    wxYield();
    wxMilliSleep(10);
  }
}

// Runs the loop until the condition holds; false when it still does not after the time.
template <class Condition>
bool WaitFor(Condition condition, long milliseconds = kWaitLimitMs) {
  const long limit = static_cast<long>(Budget(std::chrono::milliseconds(milliseconds)).count());
  wxStopWatch watch;
  while (!condition()) {
    if (watch.Time() > limit) return false;
    wxYield();
    wxMilliSleep(10);
  }
  return true;
}

// As WaitFor, for EXPECT_TRUE/ASSERT_TRUE: a give-up names what was waited for and how long.
template <class Condition>
::testing::AssertionResult WaitFor(const std::string& what, Condition condition, long milliseconds = kWaitLimitMs) {
  wxStopWatch watch;
  if (WaitFor(condition, milliseconds)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "gave up after " << watch.Time() << " ms waiting for: " << what;
}

// Counts a window's paints.
class PaintCount {
 public:
  explicit PaintCount(wxWindow* window) : m_window(window) { m_window->Bind(wxEVT_PAINT, &PaintCount::On, this); }
  ~PaintCount() { m_window->Unbind(wxEVT_PAINT, &PaintCount::On, this); }
  int count = 0;

 private:
  void On(wxPaintEvent& e) {
    ++count;
    e.Skip();
  }
  wxWindow* m_window;
};

// Asks the window to paint again and waits until it has: what it shows and where (zoom, scroll, layout) is then
// as the last change made it.
inline ::testing::AssertionResult Repainted(wxWindow* window, const std::string& what) {
  PaintCount paints(window);
  window->Refresh();
  return WaitFor(what + " painted again", [&] { return paints.count > 0; });
}

}  // namespace zt::testing
