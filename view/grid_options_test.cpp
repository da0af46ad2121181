/*
 * Checks the distance between grid lines that CGridOptions::GetGridStep returns for a division
 * index and a unit, including values outside both ranges.
 */
#include "view/grid_options.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(GridOptions, GridStepByDivisionsAndUnit) {
  // Index 1 is a whole unit: 1440 for inches, 1440 / 2.54 = 566.93 for units 1 and 2. Indexes 9
  // and -1 give the same step as index 0.
  struct Case {
    int32_t index, unit;
    double step;
  } cases[] = {{0, 0, 180.0},
               {0, 1, 113.38582677165356},
               {0, 2, 113.38582677165356},
               {1, 0, 1440.0},
               {2, 0, 720.0},
               {8, 0, 72.0},
               {1, 2, 566.9291338582677},
               {4, 1, 566.9291338582677 / 5},
               {9, 0, 180.0},
               {-1, 1, 113.38582677165356},
               // Any unit but millimetres and centimetres counts as inches.
               {0, 5, 180.0},
               {3, -1, 360.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(CGridOptions::GetGridStep(c.index, c.unit), c.step) << c.index;
}

}  // namespace
}  // namespace zt
