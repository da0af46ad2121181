/*
 * Checks a table of both signs, exact halves and values just below a half, such as 0.49 to 0.
 */
#include "print/round_to_int.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(RoundToInt, HalvesGoAwayFromZero) {
  struct Case {
    double in;
    int32_t out;
  } cases[] = {{2.5, 3}, {-2.5, -3}, {0.5, 1}, {0.7, 1}, {2.4, 2}, {0.49, 0}, {-2.4, -2}, {524.99, 525}};
  for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace zt
