#include "barcode/matrix/qr_segments.h"

#include <gtest/gtest.h>

namespace zt::qr {
namespace {

using S = Segment;
constexpr Mode N = Mode::Numeric, A = Mode::Alphanumeric, B = Mode::Byte, K = Mode::Kanji;

TEST(QrSegments, EveryByteHasExactlyOneClass) {
  int digits = 0, alpha = 0, lead = 0, bytes = 0;
  for (int c = 0; c < 256; ++c) {
    auto u = static_cast<unsigned char>(c);
    int n = IsDigitChar(u) + IsAlphaOnlyChar(u) + IsKanjiLeadByte(u) + IsByteOnlyChar(u);
    EXPECT_EQ(n, 1) << c;
    digits += IsDigitChar(u);
    alpha += IsAlphaOnlyChar(u);
    lead += IsKanjiLeadByte(u);
    bytes += IsByteOnlyChar(u);
  }
  EXPECT_EQ(digits, 10);
  EXPECT_EQ(alpha, 35);
  EXPECT_EQ(lead, 64);
  EXPECT_EQ(bytes, 147);
  EXPECT_EQ(AlphanumericValue('0'), 0);
  EXPECT_EQ(AlphanumericValue('A'), 10);
  EXPECT_EQ(AlphanumericValue(' '), 36);
  EXPECT_EQ(AlphanumericValue(':'), 44);
  EXPECT_EQ(AlphanumericValue('a'), -1);
}

struct SplitCase {
  std::string data;
  std::vector<Segment> expected;
};

class QrSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(QrSplit, FollowsTheSwitchingRules) { EXPECT_EQ(SplitSegments(GetParam().data), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, QrSplit,
    ::testing::Values(SplitCase{"12345678", {S{N, "12345678"}}}, SplitCase{"AC-42", {S{A, "AC-42"}}},
                      SplitCase{"123a", {S{B, "123a"}}}, SplitCase{"12345a", {S{N, "12345"}, S{B, "a"}}},
                      SplitCase{"1234AB", {S{A, "1234AB"}}}, SplitCase{"123456AB", {S{N, "123456"}, S{A, "AB"}}},
                      SplitCase{"abc12345xyz", {S{B, "abc12345xyz"}}},
                      SplitCase{"abc123456xyz", {S{B, "abc"}, S{N, "123456"}, S{B, "xyz"}}},
                      SplitCase{"a0123456789ABCDEFGHIJ", {S{B, "a"}, S{N, "0123456789"}, S{A, "ABCDEFGHIJ"}}},
                      SplitCase{"aABCDEFGHIJb", {S{B, "aABCDEFGHIJb"}}},
                      SplitCase{"aABCDEFGHIJKb", {S{B, "a"}, S{A, "ABCDEFGHIJK"}, S{B, "b"}}},
                      SplitCase{"AB123456789012CD", {S{A, "AB123456789012CD"}}},
                      SplitCase{"AB1234567890123CD", {S{A, "AB"}, S{N, "1234567890123"}, S{A, "CD"}}},
                      SplitCase{"ABCDEa", {S{B, "ABCDEa"}}}, SplitCase{"ABCDEFa", {S{A, "ABCDEF"}, S{B, "a"}}},
                      SplitCase{"", {}}));

// Shift JIS: 935F and E4AA are Kanji pairs.
TEST(QrSegments, KanjiDataIsOneKanjiSegment) {
  EXPECT_EQ(SplitSegments("\x93\x5F\xE4\xAA"), (std::vector<Segment>{S{K, "\x93\x5F\xE4\xAA"}}));
}

// A Kanji segment ends where the pairs end; the rest keeps every byte in the other modes.
TEST(QrSegments, MixedKanjiLosesNothing) {
  EXPECT_EQ(SplitSegments("\x93\x5F" "ABC123"), (std::vector<Segment>{S{K, "\x93\x5F"}, S{A, "ABC123"}}));
  EXPECT_EQ(SplitSegments("AB\x93\x5F"), (std::vector<Segment>{S{A, "AB"}, S{K, "\x93\x5F"}}));
  EXPECT_EQ(SplitSegments("\x93\x5Fxyz1234567"),
            (std::vector<Segment>{S{K, "\x93\x5F"}, S{B, "xyz"}, S{N, "1234567"}}));
  // Windows-1252 letters in the lead-byte range that do not form a pair stay bytes.
  EXPECT_EQ(SplitSegments("caf\xE9"), (std::vector<Segment>{S{B, "caf\xE9"}}));
  EXPECT_EQ(SplitSegments("\x80\x20x"), (std::vector<Segment>{S{B, "\x80 x"}}));
  EXPECT_EQ(SplitSegments("\xE9"), (std::vector<Segment>{S{B, "\xE9"}}));
}

TEST(QrSegments, KanjiPairRanges) {
  EXPECT_TRUE(IsKanjiPair("\x81\x40", 0));
  EXPECT_TRUE(IsKanjiPair("\x9F\xFC", 0));
  EXPECT_TRUE(IsKanjiPair("\xE0\x40", 0));
  EXPECT_TRUE(IsKanjiPair("\xEB\xBF", 0));
  EXPECT_FALSE(IsKanjiPair("\xEB\xC0", 0));
  EXPECT_FALSE(IsKanjiPair("\x81\x3F", 0));
  EXPECT_FALSE(IsKanjiPair("\x81\x7F", 0));
  EXPECT_FALSE(IsKanjiPair("\x80\x40", 0));
  EXPECT_FALSE(IsKanjiPair("\xF0\x40", 0));
  EXPECT_FALSE(IsKanjiPair("\x93", 0));
}

std::string BitText(const BitStream& b) {
  std::string s;
  for (int i = 0; i < b.Size(); ++i) s.push_back(b.Bit(i) ? '1' : '0');
  return s;
}

TEST(QrSegments, SegmentBits) {
  BitStream b;
  AppendSegment(b, S{N, "12345678"}, ModeHeader{1, 4, 10});
  EXPECT_EQ(BitText(b), "0001" "0000001000" "0001111011" "0111001000" "1001110");
  BitStream a;
  AppendSegment(a, S{A, "AC-42"}, ModeHeader{2, 4, 9});
  EXPECT_EQ(BitText(a), "0010" "000000101" "00111001110" "11100111001" "000010");
  BitStream k;  // the standard's Kanji example
  AppendSegment(k, S{K, "\x93\x5F\xE4\xAA"}, ModeHeader{8, 4, 8});
  EXPECT_EQ(BitText(k), "1000" "00000010" "0110110011111" "1101010101010");
  BitStream y;
  AppendSegment(y, S{B, "a"}, ModeHeader{4, 4, 8});
  EXPECT_EQ(BitText(y), "0100" "00000001" "01100001");
  EXPECT_EQ(y.ToCodewords(), (std::vector<uint8_t>{0x40, 0x16, 0x10}));
}

}  // namespace
}  // namespace zt::qr

namespace zt::qr {
namespace {

TEST(QrValidation, DropsOnlyALoneLeadByteAndCuts) {
  EXPECT_EQ(RepairQrData("AB\x93\x5F"), "AB\x93\x5F");  // single-byte characters beside Kanji stay
  EXPECT_EQ(RepairQrData("AB\x93"), "AB");
  EXPECT_EQ(RepairQrData("\x93\x5F\x93"), "\x93\x5F");
  EXPECT_EQ(RepairQrData("\x93\x93"), "\x93\x93");  // a lead byte pairs with the byte after it
  EXPECT_EQ(RepairQrData("caf\xE9!"), "caf\xE9!");
  EXPECT_EQ(RepairQrData(std::string(7090, '1')), std::string(7089, '1'));
  EXPECT_EQ(FindInvalidQrByte("AB\x93"), 2);
  EXPECT_EQ(FindInvalidQrByte("\x93\x5F" "A"), -1);
  EXPECT_EQ(FindInvalidQrByte(""), -1);
}

}  // namespace
}  // namespace zt::qr
