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
  // Unvalidated bytes give no value (and so no pattern) instead of reading past the rows.
  std::vector<int32_t> values = WalkSymbolValues("\xFF" "A", kSetB);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0], -1);
  EXPECT_EQ(values[1], 33);
  int32_t check = CheckValue(kSetB, values);
  EXPECT_GE(check, 0);
  EXPECT_LT(check, 103);
  EXPECT_EQ(WalkSymbolValues("A\xC6", kSetB).size(), 2u);  // a Shift at the very end
}

// Data that skipped validation (any byte) still gives symbol values with or without a pattern, never a read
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

struct ValidationCase {
  const char* name;
  std::string data;
  int32_t set;
  std::string expected;
};

class Code128Validation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(Code128Validation, Lenient) {
  const auto& c = GetParam();
  EXPECT_EQ(ValidateLenient(c.data, c.set, "00000000"), c.expected);
}

const std::string kSymbolBytes = "\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA";  // 195..202

INSTANTIATE_TEST_SUITE_P(
    Cases, Code128Validation,
    ::testing::Values(
        ValidationCase{"EmptyGivesDefault", "", kSetAuto, "00000000"},
        ValidationCase{"AutoDropsHighBytes", "A\x80" "b\xD0\xFF" "c", kSetAuto, "Ab\xD0" "c"},
        ValidationCase{"AutoAllDroppedGivesDefault", "\xE9\xE9", kSetAuto, "00000000"},
        ValidationCase{"ADropsLowerCase", "AbC\x01", kSetA, "AC\x01"},
        ValidationCase{"BDropsControls", "A\x01" "b\x1F", kSetB, "Ab"},
        ValidationCase{"AKeepsSymbolBytesButNotStartStop", "A" + kSymbolBytes + "\xCB\xCC\xCD\xCE\xCF", kSetA,
                       "A" + kSymbolBytes},
        ValidationCase{"BKeepsSymbolBytesButNotStartStop", "\xCE" "B" + kSymbolBytes + "\xCB", kSetB,
                       "B" + kSymbolBytes},
        ValidationCase{"COddGetsLeadingZero", "12345", kSetC, "012345"},
        ValidationCase{"CKeepsDigitsOnly", "1a2b", kSetC, "12"},
        ValidationCase{"CCutTo256", std::string(300, '7'), kSetC, std::string(256, '7')},
        ValidationCase{"BCutTo255", std::string(300, 'x'), kSetB, std::string(255, 'x')},
        ValidationCase{"AutoCutTo255", std::string(260, 'x'), kSetAuto, std::string(255, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Code128Validation, StrictErrorCodes) {
  EXPECT_EQ(StrictValidationError("", kSetAuto), 2);
  EXPECT_EQ(StrictValidationError(std::string(256, 'a'), kSetAuto), 1);
  EXPECT_EQ(StrictValidationError("a\x80", kSetAuto), 4);
  EXPECT_EQ(StrictValidationError("ab", kSetA), 4);
  EXPECT_EQ(StrictValidationError("AB\xCD", kSetA), 4);
  EXPECT_EQ(StrictValidationError("123", kSetC), 4);
  EXPECT_EQ(StrictValidationError(std::string(258, '1'), kSetC), 1);
  EXPECT_EQ(StrictValidationError("12a4", kSetC), 4);
  EXPECT_EQ(StrictValidationError("AB\xD0", kSetAuto), 0);
  EXPECT_EQ(StrictValidationError("1234", kSetC), 0);
}

}  // namespace
}  // namespace zt::code128
