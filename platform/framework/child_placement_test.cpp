/*
 * Checks the arithmetic that places a child over a placeholder or at a point: the child keeps its
 * own size, while the margins move it and widen the space it takes.
 */
#include "platform/framework/child_placement.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(ChildPlacementTest, ChildKeepsItsSizeAndThePlaceholderTakesIt) {
  struct Case {
    ChildRect placeholder;
    int32_t width, height;
    ChildMargins margins;
    ChildPlacement expected;
  };
  // In the third row the margins move the child to 10+4, 40+6 and make the space 4+300+8 by
  // 6+200+10, so 312 by 216.
  const Case cases[] = {
      {{10, 40, 50, 20}, 300, 200, {}, {{10, 40, 300, 200}, 300, 200}},
      {{10, 40, 600, 500}, 300, 200, {}, {{10, 40, 300, 200}, 300, 200}},
      {{10, 40, 50, 20}, 300, 200, {4, 6, 8, 10}, {{14, 46, 300, 200}, 312, 216}},
      {{0, 0, 0, 0}, 0, 0, {}, {{0, 0, 0, 0}, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceOverPlaceholder(c.placeholder, c.width, c.height, c.margins), c.expected)
        << c.placeholder.x << "," << c.placeholder.y << " margins " << c.margins.left;
  }
}

TEST(ChildPlacementTest, AtAPointTheLeftAndTopMarginsMoveTheChild) {
  EXPECT_EQ(PlaceAtPoint(5, 7, 120, 80), (ChildRect{5, 7, 120, 80}));
  EXPECT_EQ(PlaceAtPoint(5, 7, 120, 80, {3, 2, 100, 100}), (ChildRect{8, 9, 120, 80}));
}

}  // namespace
}  // namespace zt
