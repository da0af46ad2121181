/*
 * Compares the texts and registrant lengths with tables of known answers, so that a change to a
 * range, a hyphen or a check character shows up as a failing row.
 */
#include "barcode/linear/ean_upc_book_rules.h"

#include <gtest/gtest.h>

namespace zt::eanupc {
namespace {

TEST(EanUpcBookRules, IsbnTexts) {
  struct Case { const char* digits; int type; const char* text; };
  // Type 0 drops the 978 and works out the check modulo 11: 0-306-40615 gives a weighted sum of
  // 130, 9 over 121, hence 2, while type 1 shows the thirteen-digit check 7. Where no registrant
  // rule applies, as for group 3 or prefix 979, the digits stay unhyphenated.
  const Case cases[] = {
      {"978030640615", 0, "ISBN 0-306-40615-2"},
      {"978030640615", 1, "ISBN 978-0-306-40615-7"},
      {"978316148410", 0, "ISBN 316148410X"},
      {"978316148410", 1, "ISBN 9783161484100"},
      {"979012345678", 2, "ISMN : M 1234 5678 5"},
      {"979012345678", 3, "ISMN M-1234-5678-5"},
      {"978000000000", 0, "ISBN 0-00-000000-0"},
      {"978000000000", 1, "ISBN 978-0-00-000000-2"},
      {"979030640615", 1, "ISBN 9790306406156"},
      {"978199901234", 0, "ISBN 1999012348"},
      {"978155000000", 0, "ISBN 1-55000-000-4"},
      {"978186980000", 1, "ISBN 978-1-869800-00-0"},
  };
  for (const auto& c : cases) EXPECT_EQ(IsbnTopText(c.digits, c.type), c.text) << c.digits << " " << c.type;
}

TEST(EanUpcBookRules, IsbnRegistrantRanges) {
  struct Case { char group; const char* r; int k; };
  // Rows sit at the edges of ranges; group 1 needs four digits there, since 8697 gives 5 and 8698
  // gives 6.
  const Case cases[] = {
      {'0', "19", 2}, {'0', "20", 3}, {'0', "69", 3}, {'0', "70", 4}, {'0', "84", 4}, {'0', "85", 5},
      {'0', "89", 5}, {'0', "90", 6}, {'0', "94", 6}, {'0', "95", 7}, {'0', "99", 7},
      {'1', "09", 2}, {'1', "10", 3}, {'1', "39", 3}, {'1', "40", 4}, {'1', "54", 4}, {'1', "5500", 5},
      {'1', "8697", 5}, {'1', "8698", 6}, {'1', "9989", 6}, {'1', "9990", 0}, {'1', "9999", 0},
      {'2', "19", 2}, {'2', "20", 3}, {'2', "34", 3}, {'2', "35", 5}, {'2', "39", 5}, {'2', "40", 3},
      {'2', "69", 3}, {'2', "70", 4}, {'2', "83", 4}, {'2', "84", 5}, {'2', "90", 6}, {'2', "95", 7},
      {'3', "00", 0}, {'9', "55", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(IsbnRegistrantLength(c.group, c.r), c.k) << c.group << c.r;
}

// 0031787 sums to 89, which leaves 1 modulo 11, so the check is ten, written X.
TEST(EanUpcBookRules, IssnTexts) {
  EXPECT_EQ(IssnTopText("977031784700"), "ISSN 0317-8471");
  EXPECT_EQ(IssnTopText("977003178700"), "ISSN 0031-787X");
  EXPECT_EQ(IssnTopText("977000000000"), "ISSN 0000-0000");
  EXPECT_EQ(IssnTopText("977031784799"), "ISSN 0317-8471") << "variant digits are not part of the ISSN";
  EXPECT_EQ(IssnTopText("977"), "ISSN 0000-0000") << "short data reads as zeros";
}

}  // namespace
}  // namespace zt::eanupc
