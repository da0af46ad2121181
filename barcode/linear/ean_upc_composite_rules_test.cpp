/*
 * Checks the placement and width arithmetic on plain numbers, so no encoder or drawing surface is
 * needed.
 */
#include "barcode/linear/ean_upc_composite_rules.h"

#include <gtest/gtest.h>

namespace zt::eanupc {
namespace {

TEST(EanUpcCompositeRules, AddOnPlacementByTextMode) {
  struct Case { int mode; int placement; int lower; int upper; };
  // Modes 6 and -1 match no case, so they keep the caller's placement, 1, and both edges.
  const Case cases[] = {
      {0, 0, 100, 900}, {1, 1, 100, 900}, {2, 1, 100, 849}, {3, 1, 151, 900},
      {4, 1, 75, 900},  {5, 0, 100, 849}, {6, 1, 100, 900}, {-1, 1, 100, 900},
  };
  for (const auto& c : cases) {
    AddOnVertical v = PlaceAddOnVertically(c.mode, 1, 100, 900, 51);
    EXPECT_EQ(v.placement, c.placement) << c.mode;
    EXPECT_EQ(v.lower, c.lower) << c.mode;
    EXPECT_EQ(v.upper, c.upper) << c.mode;
  }
  // Half of -51 is taken as -25, so the lower edge moves up from 100 to 125.
  EXPECT_EQ(PlaceAddOnVertically(4, 0, 100, 900, -51).lower, 125) << "division toward zero";
}

TEST(EanUpcCompositeRules, MainWidthShares) {
  // The main symbol's modules over the pair's: main, gap of 8, add-on of 20 or 47.
  EXPECT_DOUBLE_EQ(MainWidthShare(kMainEAN13, kAddOnTwo), 95.0 / 123);
  // An ISBN counts as 95 modules, and 95 + 8 + 47 makes 150.
  EXPECT_DOUBLE_EQ(MainWidthShare(kMainISBN, kAddOnFive), 95.0 / 150);
  EXPECT_DOUBLE_EQ(MainWidthShare(kMainUPCA, kAddOnTwo), 95.0 / 123);
  EXPECT_DOUBLE_EQ(MainWidthShare(kMainUPCE, kAddOnFive), 51.0 / 106);
  EXPECT_DOUBLE_EQ(MainWidthShare(kMainEAN8, kAddOnTwo), 67.0 / 95);
}

}  // namespace
}  // namespace zt::eanupc
