// MicroPDF417 compaction: the runs, latches and sub-mode switches of the worked examples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/matrix/micropdf417_compaction.h"

using zt::micropdf417::CompactData;

// The cases sit on the borders of the rules: four letters against five, twelve digits against
// thirteen, six bytes against seven, one capital after lower case against two. Twelve digits
// become 28, the twelve Mixed values and a pad, so seven codewords follow the latch.
TEST(MicroPDF417Compaction, WorkedExamples) {
  const struct {
    std::string text;
    std::vector<int> codewords;
  } cases[] = {
      {"0000", {901, 48, 48, 48, 48}},
      {"ABC", {901, 65, 66, 67}},
      {"ABCDE", {900, 1, 63, 149}},
      {"abcdef", {900, 810, 32, 94, 179}},
      {"1234567890123", {902, 17, 110, 836, 811, 223}},
      {"123456789012", {900, 841, 63, 125, 187, 249, 1, 89}},
      {"AB1234567890123", {901, 65, 66, 902, 17, 110, 836, 811, 223}},
      {std::string("\x01\x02\x03\x04\x05\x06"), {924, 1, 620, 89, 74, 846}},
      {std::string("\x01\x02\x03\x04\x05\x06\x07"), {901, 1, 620, 89, 74, 846, 7}},
      {std::string("ABCDE\x01" "ABCDE"), {900, 1, 63, 149, 901, 1, 900, 1, 63, 149}},
      {"Hello, World!", {900, 237, 131, 344, 853, 808, 687, 437, 333, 880}},
      {"ab!!!cd", {900, 810, 58, 760, 310, 897, 63}},
      {"12!!!!34", {900, 841, 85, 310, 310, 898, 94}},
      {"aaaaA", {900, 810, 0, 27, 29}},
      {"aaaaAB", {900, 810, 0, 28, 840, 59}},
      {"~~~~~", {900, 865, 279, 279, 299}},
      {"ab`cd", {900, 810, 59, 242, 119}},
      {"", {}},
  };
  // The input is printed on failure because the loop carries on through the remaining cases.
  for (const auto& c : cases) EXPECT_EQ(CompactData(c.text), c.codewords) << c.text;
}

TEST(MicroPDF417Compaction, ShortTextRunsBetweenBytesStayInTheByteRun) {
  // A to D, a byte 1, A to D: no text run reaches five, so one byte run of nine.
  const std::vector<int> cw = CompactData(std::string("ABCD\x01" "ABCD"));
  // One latch, five codewords for the first six bytes and three single bytes. ASSERT stops here on
  // a mismatch, before the lines below index the vector.
  ASSERT_EQ(cw.size(), 9u);
  EXPECT_EQ(cw[0], 901);
  // The group of six ends at the second A, which leaves B, C and D as plain byte values.
  EXPECT_EQ(std::vector<int>(cw.end() - 3, cw.end()), (std::vector<int>{66, 67, 68}));
}

TEST(MicroPDF417Compaction, LongDigitRunsAreCutIntoGroupsOf44) {
  const std::vector<int> cw = CompactData(std::string(366, '9'));
  // The latch, eight groups of 15 and a group of 14 digits in 5.
  EXPECT_EQ(cw.size(), 126u);
  EXPECT_EQ(cw[0], 902);
}

TEST(MicroPDF417Compaction, RunHelpers) {
  using namespace zt::micropdf417;
  EXPECT_TRUE(IsNumericRun("1234567890123"));
  // One digit short of the minimum.
  EXPECT_FALSE(IsNumericRun("123456789012"));
  EXPECT_EQ(GetDigitRun("12345A"), "12345");
  EXPECT_EQ(GetTextRun("AB\x01" "CD"), "AB");
  // The digits are text characters as well; the thirteen in a row are what end the run.
  EXPECT_EQ(GetTextRun("AB1234567890123"), "AB");
  EXPECT_EQ(MixedIndex(' '), 26);
  // The comma has the value 13 in both tables, so the value alone does not tell which sub-mode is
  // meant.
  EXPECT_EQ(MixedIndex(','), 13);
  EXPECT_EQ(PunctuationIndex(','), 13);
  EXPECT_EQ(PunctuationIndex('\n'), 15);
  // A line feed stands in Punctuation but not in Mixed, so encoding it takes a shift or latch to
  // Punctuation.
  EXPECT_EQ(MixedIndex('\n'), -1);
  EXPECT_EQ(AlphaIndex('a'), -1);
  EXPECT_EQ(TextToSubModeValues("ABCDE"), (std::vector<int>{0, 1, 2, 3, 4, 29}));
}
