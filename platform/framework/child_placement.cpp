/*
 * Works out a child's rectangle by adding margins to a corner; placing over a placeholder builds
 * on placing at a point.
 */
#include "platform/framework/child_placement.h"

namespace zt {

ChildPlacement PlaceOverPlaceholder(const ChildRect& placeholder, int32_t clientWidth, int32_t clientHeight,
                                    const ChildMargins& margins) {
  ChildPlacement placement;
  placement.child = PlaceAtPoint(placeholder.x, placeholder.y, clientWidth, clientHeight, margins);
  // The placeholder's old size plays no part: a client width of 100 with side margins 5 and 7
  // gives 112.
  placement.placeholderWidth = clientWidth + margins.left + margins.right;
  placement.placeholderHeight = clientHeight + margins.top + margins.bottom;
  return placement;
}

ChildRect PlaceAtPoint(int32_t x, int32_t y, int32_t clientWidth, int32_t clientHeight, const ChildMargins& margins) {
  return ChildRect{x + margins.left, y + margins.top, clientWidth, clientHeight};
}

}  // namespace zt
