#include "barcode/linear/hibc.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

TEST(HibcRules, CheckCharacter) {
  EXPECT_EQ(hibc::CheckValue("+A123BJC5D6E71"), 16);  // 145 mod 43
  EXPECT_EQ(hibc::WithCheckChar("+A123BJC5D6E71"), "+A123BJC5D6E71G");
  EXPECT_EQ(hibc::WithCheckChar(""), "0");
  EXPECT_EQ(hibc::CharValue('%'), 42);
  EXPECT_EQ(hibc::CharValue('a'), -1);
  EXPECT_EQ(hibc::ValueChar(41), '+');
}

TEST(HibcRules, LenientValidation) {
  struct Case {
    std::string data;
    std::string expected;
  } cases[] = {
      {"+a123", "+A123"},
      {"+A1#23", "+A123"},
      {"", "00000000"},
      {"#", ""},
      {std::string(260, '7'), std::string(250, '7')},
  };
  for (const auto& c : cases) EXPECT_EQ(hibc::Validate(c.data, "00000000"), c.expected) << c.data;
}

}  // namespace
}  // namespace zt
