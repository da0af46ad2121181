// For gui tests: a drag made with the real pointer. The toolkit runs its own loop while a drag is under way,
// so the pointer is driven from a thread of its own through the X server's test extension: press at one
// point, move there in steps, release. Defined in pointer_drag_guitest.cpp, away from other code, because the
// X headers define names such as None.
#pragma once

#include <wx/gdicmn.h>

#include <atomic>
#include <thread>

namespace zt::testing {

class PointerDrag {
 public:
  // Starts at once; screen coordinates.
  PointerDrag(wxPoint from, wxPoint to, int steps = 24, int stepMilliseconds = 25);
  ~PointerDrag();
  PointerDrag(const PointerDrag&) = delete;
  PointerDrag& operator=(const PointerDrag&) = delete;

  // The button is up again (or the display had no test extension).
  bool Done() const { return m_done; }
  // False when the X server could not be driven.
  bool Driven() const { return m_driven; }

 private:
  void Run(wxPoint from, wxPoint to, int steps, int stepMilliseconds);

  std::atomic<bool> m_done{false}, m_driven{true};
  std::thread m_thread;
};

}  // namespace zt::testing
