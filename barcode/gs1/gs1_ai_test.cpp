#include "barcode/gs1/gs1_ai.h"

#include <gtest/gtest.h>

#include <string>

using gs1::PredefinedElementLength;

TEST(Gs1PredefinedLength, KnowsTheFixedLengthPrefixes) {
  EXPECT_EQ(PredefinedElementLength("0012345678901234567"), 20);
  EXPECT_EQ(PredefinedElementLength("01"), 16);
  EXPECT_EQ(PredefinedElementLength("04"), 18);
  EXPECT_EQ(PredefinedElementLength("17261231"), 8);
  EXPECT_EQ(PredefinedElementLength("20"), 4);
  EXPECT_EQ(PredefinedElementLength("3103000123"), 10);
  EXPECT_EQ(PredefinedElementLength("41"), 16);
}

TEST(Gs1PredefinedLength, EveryOtherPrefixNeedsItsSeparator) {
  // Every two-digit prefix: exactly 00-04, 11-20, 31-36 and 41 are fixed.
  for (int p = 0; p < 100; ++p) {
    std::string prefix = {static_cast<char>('0' + p / 10), static_cast<char>('0' + p % 10)};
    bool fixed = p <= 4 || (p >= 11 && p <= 20) || (p >= 31 && p <= 36) || p == 41;
    EXPECT_EQ(PredefinedElementLength(prefix) > 0, fixed) << prefix;
  }
  EXPECT_EQ(PredefinedElementLength("0"), 0);
  EXPECT_EQ(PredefinedElementLength(""), 0);
  EXPECT_EQ(PredefinedElementLength("(01)"), 0);
}
