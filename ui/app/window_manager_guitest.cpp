// The check of window_manager_testing.h; its own translation unit keeps the X headers from the tests.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "ui/app/window_manager_testing.h"

namespace zt::testing {

bool WindowManagerRuns() {
  // A connection of its own: the toolkit's is left as it is.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  bool runs = false;
  if (check != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success)
      runs = type == XA_WINDOW && format == 32 && count == 1;
    if (data) XFree(data);
  }
  XCloseDisplay(display);
  return runs;
}

}  // namespace zt::testing
