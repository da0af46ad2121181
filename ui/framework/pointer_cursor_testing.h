// For gui tests: the cursor the X server shows at the pointer now, through the XFixes extension. Defined in
// pointer_cursor_guitest.cpp, away from other code, because the X headers define names such as None.
#pragma once

#include <cstdint>
#include <vector>

namespace zt::testing {

struct PointerCursor {
  int width = 0, height = 0, hotX = 0, hotY = 0;
  std::vector<uint32_t> argb;  // row by row
  bool Ok() const { return width > 0 && height > 0; }
  // Pixels at least half opaque.
  int OpaquePixels() const {
    int n = 0;
    for (uint32_t p : argb) n += (p >> 24) >= 128;
    return n;
  }
};

PointerCursor CurrentPointerCursor();

}  // namespace zt::testing
