#include "testsupport/decode.h"

#include <gtest/gtest.h>

// The decoder support must read a symbol drawn from hand-made Code 128 widths ("Ab" in set B).
TEST(DecodeSupport, ReadsHandMadeCode128) {
  std::vector<int> widths = {
      2, 1, 1, 2, 1, 4,  // Start B (104)
      1, 1, 1, 3, 2, 3,  // "A" (33)
      1, 2, 1, 4, 2, 1,  // "b" (66)
      1, 1, 1, 2, 2, 4,  // check (104 + 33 + 2 * 66) % 103 = 63
      2, 3, 3, 1, 1, 1, 2};  // Stop
  auto d = zt::testing::Decode(zt::testing::RenderWidths(widths), "Code128");
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.text, "Ab");
}
