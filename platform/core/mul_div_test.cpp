/*
 * Checks rounding around the half, the -1 results, and where the two conversions from double part
 * ways outside the int32 range.
 */
#include "platform/core/mul_div.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zt {
namespace {

TEST(MulDiv, RoundsHalvesAwayFromZeroAndRefusesDivisionByZeroAndOverflow) {
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  // The remainder 1 doubled is below 4, so the quotient stays 1.
  EXPECT_EQ(MulDiv(5, 1, 4), 1);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  // The product 4000000000 is above 2147483647.
  EXPECT_EQ(MulDiv(2000000000, 2, 1), -1);
}

TEST(TruncateToInt32, CutsTowardZeroAndGivesZeroOutsideTheRange) {
  const struct {
    double value;
    int32_t cut, clamped;
  } cases[] = {
      {2.9, 2, 2},
      {-2.9, -2, -2},
      {2147483647.5, 2147483647, 2147483647},
      {3e9, 0, 2147483647},
      {-3e9, 0, -2147483647 - 1},
      {std::nan(""), 0, 0},
      {INFINITY, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TruncateToInt32(c.value), c.cut) << c.value;
    EXPECT_EQ(TruncateClampedToInt32(c.value), c.clamped) << c.value;
  }
}

}  // namespace
}  // namespace zt
