/*
 * Checks the MSI rules at three levels: the check digit and digit patterns alone, the encoder's
 * width and text after Setup, and whole drawn symbols compared module by module with zint's. The
 * last comparison needs zint to run and fails if it returns nothing.
 */
#include "barcode/linear/msi.h"

#include <gtest/gtest.h>

#include <string>

#include "barcode/linear/linear_test_util.h"
#include "barcode/symbology_table.h"

namespace zt {
namespace {

TEST(MsiRules, CheckDigit) {
  struct Case {
    std::string data;
    int check;
  } cases[] = {
      {"1234567", 4},   // 7531 x 2 = 15062 -> 14; 6 + 4 + 2 = 12; 26
      {"12345678", 2},  // 2468 x 2 = 4936 -> 22; 7 + 5 + 3 + 1 = 16; 38
      {"0", 0},
      {"5", 9},  // 10 -> 1
      {std::string(34, '9'), 4},  // 17 nines doubled: 199999999999999998 -> 153; + 153 = 306
      {std::string(35, '1'), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(msi::CheckDigit(c.data), c.check) << c.data;
}

TEST(MsiRules, DigitPatterns) {
  // 0 has four clear bits and 9 is 1001, so the two cover both bit patterns and their order.
  EXPECT_EQ(msi::DigitPattern('0'), "bssbssbssbss");
  EXPECT_EQ(msi::DigitPattern('9'), "bbsbssbssbbs");
  EXPECT_EQ(msi::DigitPattern('x'), "");
}

TEST(CMSIEncoder, WidthAndCheckDigitText) {
  CMSIEncoder e;
  e.Setup({.checkDigit = 1, .data = "1234567", .moduleWidth = 1.0, .barHeight = 100.0, .ratio = 3.0});
  EXPECT_EQ(e.GetSymbolWidth(), 3 + 12 * 8 + 4);
  EXPECT_EQ(e.GetCheckDigitText(), "4");
  EXPECT_EQ(e.GetText(0, 1), "12345674");
  // Over-long data is refused: nothing is drawn, and it has no check digit.
  CMSIEncoder longer;
  // One digit more than kMaxData allows.
  longer.Setup({.checkDigit = 1, .data = std::string(35, '1'), .moduleWidth = 1.0, .barHeight = 100.0, .ratio = 3.0});
  EXPECT_EQ(longer.GetSymbolWidth(), 0);
  EXPECT_EQ(longer.GetCheckDigitText(), "");
}

TEST(MsiDrawn, MatchesTheIndependentReference) {
  // Odd and even lengths start the doubling at different places from the left; 34 digits is the
  // longest data carried.
  for (const std::string& data : {std::string("1234567"), std::string("12345678"), std::string("0"),
                                 std::string("9081726354"), std::string(34, '7')}) {
    CBarcodeGenerator generator;
    testing::Configure(generator, kSymMSI, data);
    // Dividing the symbol width by the module width gives the number of modules to read.
    const std::string ours =
        testing::ReadModules(testing::DrawToImage(generator), generator.GetSymbolWidth() / testing::kTestModule);
    // zint gets the data without a check digit and adds its own, so this also tests ours.
    const std::string reference = testing::ZintModules("-b 47 --vers=1 -d " + data);
    ASSERT_FALSE(reference.empty()) << "zint did not run";
    EXPECT_EQ(ours, reference) << data;
    EXPECT_EQ(ours.size(), 3 + 12 * (data.size() + 1) + 4);
  }
}

}  // namespace
}  // namespace zt
