// The X side of x_pointer_testing.h; its own translation unit keeps the X headers from the tests.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ui/framework/x_pointer_testing.h"

namespace zt::testing {
namespace {

// A connection of its own for each call: the toolkit's is never touched from here.
bool WithDisplay(const std::function<void(Display*)>& act) {
  Display* display = XOpenDisplay(nullptr);
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  const bool usable = display && XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
  if (usable) {
    act(display);
    XFlush(display);
    XSync(display, False);
  }
  if (display) XCloseDisplay(display);
  return usable;
}

void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace

bool MovePointer(int x, int y) {
  return WithDisplay([&](Display* display) { XTestFakeMotionEvent(display, -1, x, y, CurrentTime); });
}

bool ClickAt(int x, int y) {
  return WithDisplay([&](Display* display) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
    Pause(50);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    Pause(50);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
  });
}

bool ReleaseButton() {
  return WithDisplay([&](Display* display) { XTestFakeButtonEvent(display, 1, False, CurrentTime); });
}

bool TapKey(const char* keyName) {
  return WithDisplay([&](Display* display) {
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keyName));
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
  });
}

}  // namespace zt::testing
