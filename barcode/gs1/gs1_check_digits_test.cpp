/*
 * Holds both helpers to fixed values and checks that the generator's methods agree while its
 * encoder stays null.
 */
#include "barcode/gs1/gs1_check_digits.h"

#include <gtest/gtest.h>

#include <string>

#include "barcode/barcode_generator.h"

namespace {

TEST(Gs1Services, Mod10CheckDigit) {
  // From the right the weighted digits sum to 57, and 10 - 7 gives 3.
  EXPECT_EQ(gs1::CalcMod10CheckDigit("629104150021"), 3);
  EXPECT_EQ(gs1::CalcMod10CheckDigit("12345678901234567"), 5);
  EXPECT_EQ(gs1::CalcMod10CheckDigit("1234567890123"), 1);
  EXPECT_EQ(gs1::CalcMod10CheckDigit(""), 0);
  CBarcodeGenerator generator;
  generator.SetStrictGS1(1);
  EXPECT_EQ(generator.CalcGS1CheckDigit("629104150021"), 3);
  EXPECT_EQ(generator.GetEncoder(), nullptr);
}

TEST(Gs1Services, MiddleIndex) {
  // 19 is the longest length with a middle; 21 is odd but too long, and 0 counts as even.
  struct {
    size_t length;
    int32_t index;
  } cases[] = {{3, 1}, {17, 8}, {19, 9}, {2, -1}, {18, -1}, {20, -1}, {21, -1}, {0, -1}, {1, 0}};
  CBarcodeGenerator generator;
  for (const auto& c : cases) {
    std::string text(c.length, 'x');
    EXPECT_EQ(gs1::GetMiddleIndex(text), c.index) << c.length;
    EXPECT_EQ(generator.GetGS1MiddleIndex(text), c.index) << c.length;
    EXPECT_EQ(generator.GetEncoder(), nullptr);
  }
}

}  // namespace
