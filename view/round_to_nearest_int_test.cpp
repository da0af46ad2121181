/*
 * Checks rounding on both sides of zero, with exact halves beside values just past them: 2.5 gives
 * 2 while 2.51 gives 3.
 */
#include "view/round_to_nearest_int.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(RoundToNearestInt, HalvesGoTowardZero) {
  struct Case {
    double in;
    int32_t out;
  } cases[] = {{2.5, 2}, {2.51, 3}, {-2.5, -2}, {-2.6, -3}, {0.5, 0}, {-0.4, 0}, {0.7, 1}, {2.4, 2}, {524.99, 525}};
  for (const auto& c : cases) EXPECT_EQ(RoundToNearestInt(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace zt
