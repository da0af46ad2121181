// The pointer driver of pointer_drag_testing.h; its own translation unit keeps the X headers from the tests.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>

#include "ui/app/pointer_drag_testing.h"

namespace zt::testing {

namespace {

void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace

PointerDrag::PointerDrag(wxPoint from, wxPoint to, int steps, int stepMilliseconds)
    : m_thread([=, this] { Run(from, to, steps, stepMilliseconds); }) {}

PointerDrag::~PointerDrag() {
  if (m_thread.joinable()) m_thread.join();
}

void PointerDrag::Run(wxPoint from, wxPoint to, int steps, int stepMilliseconds) {
  // A connection of this thread's own: the toolkit's is never touched from here.
  Display* display = XOpenDisplay(nullptr);
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!display || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
    if (display) XCloseDisplay(display);
    m_driven = false;
    m_done = true;
    return;
  }
  auto moveTo = [&](int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
    Pause(stepMilliseconds);
  };
  moveTo(from.x, from.y);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XFlush(display);
  Pause(150);
  for (int i = 1; i <= steps; ++i) moveTo(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
  // Small moves over the target until its answer to the drag has come back.
  for (int i = 0; i < 8; ++i) moveTo(to.x + (i % 2), to.y);
  moveTo(to.x, to.y);
  Pause(150);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
  Pause(50);
  XCloseDisplay(display);
  m_done = true;
}

}  // namespace zt::testing
