// The design view's icon cursors: 32 x 32 PNGs with alpha, drawn by tools/make_cursor_images at build time.
#pragma once

#include <cstdint>
#include <span>

namespace zt {

struct CursorImage {
  std::span<const uint8_t> png;  // empty when the id names no icon
  int32_t hotX = 0, hotY = 0;
};

// The icon of a cursor resource id (the insert tools, colour pick, a locked object).
CursorImage CursorImagePng(int32_t id);

}  // namespace zt
