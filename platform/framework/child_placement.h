// Where a child dialog goes when a page lays it over a placeholder control: the child keeps its own size and
// the placeholder takes it on, so the page's layout leaves room for the child.
#pragma once

#include <cstdint>

namespace zt {

struct ChildRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const ChildRect&) const = default;
};

struct ChildMargins {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct ChildPlacement {
  ChildRect child;               // in the parent's client coordinates
  int32_t placeholderWidth = 0;  // the placeholder stays where it is at this size
  int32_t placeholderHeight = 0;
  bool operator==(const ChildPlacement&) const = default;
};

// placeholder: its rectangle in the parent's client coordinates; clientWidth/clientHeight: the child's client
// size. The child sits at the placeholder's corner moved by the left and top margins; the placeholder grows or
// shrinks to the child plus all four margins.
ChildPlacement PlaceOverPlaceholder(const ChildRect& placeholder, int32_t clientWidth, int32_t clientHeight,
                                    const ChildMargins& margins = {});

// The child at a point of the parent's client area, moved by the left and top margins.
ChildRect PlaceAtPoint(int32_t x, int32_t y, int32_t clientWidth, int32_t clientHeight,
                       const ChildMargins& margins = {});

}  // namespace zt
