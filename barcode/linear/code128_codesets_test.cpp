#include "barcode/linear/code128_codesets.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "barcode/linear/code128_tables.h"

namespace zt::code128 {
namespace {

const std::string kFnc1(1, static_cast<char>(208));

TEST(Code128CodeSets, ChoiceByDigitPairsAndCost) {
  EXPECT_EQ(ChooseCodeSet("12345678"), kSetC);
  EXPECT_EQ(ChooseCodeSet(""), kSetC);
  EXPECT_EQ(ChooseCodeSet(kFnc1 + "12" + kFnc1 + "3456"), kSetC);
  EXPECT_EQ(ChooseCodeSet(kFnc1 + "123"), kSetB);
  EXPECT_EQ(ChooseCodeSet("123"), kSetB);      // both costs 0: the tie gives B
  EXPECT_EQ(ChooseCodeSet("ab\x01"), kSetB);   // A costs 2, B costs 1
  EXPECT_EQ(ChooseCodeSet("\x01\x02" "ab"), kSetB);  // 2 each
  EXPECT_EQ(ChooseCodeSet("\x01\x02\x03" "a"), kSetA);  // A costs 1, B costs 2
  EXPECT_EQ(CountCodeSetCost("ab\x01", kSetA), 2);
  EXPECT_EQ(CountCodeSetCost("ab\x01", kSetB), 1);
}

TEST(Code128CodeSets, PreparationInsertsChangeBytes) {
  std::string d = "A1234B";
  EXPECT_EQ(PrepareAutoCodeSets(d), kSetB);
  EXPECT_EQ(d, "A\xC7" "1234\xC8" "B");
  d = "\x01\x02" "ab";
  EXPECT_EQ(PrepareAutoCodeSets(d), kSetB);
  EXPECT_EQ(d, "\xC9\x01\x02\xC8" "ab");
  d = "ab\x01";
  PrepareAutoCodeSets(d);
  EXPECT_EQ(d, "ab\xC6\x01");
  d = "\x01" "A\x02" "A\x03" "ab";  // A primary (B costs 3); the run that ends the data changes back too
  EXPECT_EQ(PrepareAutoCodeSets(d), kSetA);
  EXPECT_EQ(d, "\x01" "A\x02" "A\x03\xC8" "ab\xC9");
  d = "12345678";
  EXPECT_EQ(PrepareAutoCodeSets(d), kSetC);
  EXPECT_EQ(d, "12345678");
}

TEST(Code128CodeSets, FunctionCharactersByCodeSet) {
  EXPECT_EQ(MapFunctionChar(208, kSetA), 202);
  EXPECT_EQ(MapFunctionChar(208, kSetC), 202);
  EXPECT_EQ(MapFunctionChar(209, kSetB), 197);
  EXPECT_EQ(MapFunctionChar(210, kSetA), 196);
  EXPECT_EQ(MapFunctionChar(211, kSetA), 201);
  EXPECT_EQ(MapFunctionChar(211, kSetB), 200);
  EXPECT_EQ(MapFunctionChar(211, kSetC), 211);
  EXPECT_EQ(MapFunctionChar('A', kSetA), 'A');
}

TEST(Code128CodeSets, CheckValueOfABCInSetB) {
  std::vector<int32_t> values = EncodeSymbol("ABC", kSetB);
  ASSERT_EQ(values.size(), 6u);
  EXPECT_EQ(values[4], 1);  // (104 + 1*33 + 2*34 + 3*35) mod 103
}

TEST(Code128CodeSets, WalkIgnoresBytesBeyondTheRows) {
  // Bytes the verdict refuses give no value (and so no pattern) instead of reading past the rows.
  std::vector<int32_t> values = WalkSymbolValues("\xFF" "A", kSetB);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0], -1);
  EXPECT_EQ(values[1], 33);
  int32_t check = CheckValue(kSetB, values);
  EXPECT_GE(check, 0);
  EXPECT_LT(check, 103);
  EXPECT_EQ(WalkSymbolValues("A\xC6", kSetB).size(), 2u);  // a Shift at the very end
}

// Data that skipped the verdict (any byte) still gives symbol values with or without a pattern, never a read
// outside the tables.
TEST(Code128CodeSets, ArbitraryBytesEncodeSafely) {
  std::mt19937 random(2026);
  for (int round = 0; round < 200; ++round) {
    std::string data(random() % 40, '\0');
    for (char& c : data) c = static_cast<char>(random() % 256);
    for (int32_t set : {kSetA, kSetB, kSetC, kSetAuto}) {
      std::vector<int32_t> values = EncodeSymbol(data, set);
      ASSERT_GE(values.size(), 3u);
      EXPECT_EQ(values.back(), kStop);
      int32_t check = values[values.size() - 2];
      EXPECT_GE(check, 0);
      EXPECT_LT(check, 103);
    }
  }
}

}  // namespace
}  // namespace zt::code128
