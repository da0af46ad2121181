#include "ui/framework/pointer_cursor_testing.h"

// Last: the X headers define names such as None and Status as macros.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace zt::testing {

PointerCursor CurrentPointerCursor() {
  PointerCursor cursor;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return cursor;
  int event = 0, error = 0;
  if (XFixesQueryExtension(display, &event, &error)) {
    if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
      cursor.width = image->width, cursor.height = image->height;
      cursor.hotX = image->xhot, cursor.hotY = image->yhot;
      // The pixels come as unsigned longs, one 32-bit ARGB value each.
      for (int i = 0; i < image->width * image->height; ++i)
        cursor.argb.push_back(static_cast<uint32_t>(image->pixels[i]));
      XFree(image);
    }
  }
  XCloseDisplay(display);
  return cursor;
}

}  // namespace zt::testing
