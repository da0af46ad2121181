#include "platform/core/mul_div.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(MulDiv, RoundsHalvesAwayFromZeroAndRefusesDivisionByZeroAndOverflow) {
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(MulDiv(5, 1, 4), 1);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  EXPECT_EQ(MulDiv(2000000000, 2, 1), -1);
}

}  // namespace
}  // namespace zt
