/*
 * Pins the exact text for each code from 0 to 13, for codes outside that range, and for unusual
 * names, counts and pad texts.
 */
#include "model/format_field_function.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(FormatFieldFunction, EveryCodeWithItsParameters) {
  struct Case {
    int32_t code;
    std::string expected;
  };
  // Count 8 and start 3 differ, so swapping them in Mid would fail; 14 and -1 lie just outside the
  // known codes.
  const Case cases[] = {
      {0, "Serial"},
      {1, "Leftpad(Serial,8,\"0\")"},
      {2, "Rightpad(Serial,8,\"0\")"},
      {3, "Length(Serial)"},
      {4, "MakeLowerCase(Serial)"},
      {5, "MakeUpperCase(Serial)"},
      {6, "Trim(Serial)"},
      {7, "Left(Serial,8)"},
      {8, "Right(Serial,8)"},
      {9, "Mid(Serial,3,8)"},
      {10, "PrependFNC1(Serial)"},
      {11, "AppendFNC1(Serial)"},
      {12, "Round(Serial,8)"},
      {13, "FilterMICR_E13B(Serial)"},
      {14, ""},
      {-1, ""},
      {1000, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFieldFunction("Serial", c.code, 8, "0", 3), c.expected) << "code " << c.code;
}

TEST(FormatFieldFunction, PadTextAndNamesGoInAsTheyAre) {
  EXPECT_EQ(FormatFieldFunction("BarcodeData", 2, 0, " ", 0), "Rightpad(BarcodeData,0,\" \")");
  // The lone byte 0xEE is not valid UTF-8 here and must pass through unchanged.
  EXPECT_EQ(FormatFieldFunction("Pr\xEEs", 1, -2, "", 0), "Leftpad(Pr\xEEs,-2,\"\")");
  // An empty name keeps its comma, and Mid ignores the pad text.
  EXPECT_EQ(FormatFieldFunction("", 9, 4, "x", 0), "Mid(,0,4)");
}

}  // namespace
}  // namespace zt
