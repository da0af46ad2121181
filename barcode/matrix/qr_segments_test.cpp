/*
 * Checks intake, segmentation and segment bits of QR data against results worked out by hand. The
 * split cases mostly sit in pairs on either side of a run limit, so moving a limit by one fails a
 * test. Kanji in the segment tests is written as Shift JIS codes, whereas the intake cases start
 * from Unicode text and expect those codes, or bytes, as output.
 */
#include "barcode/matrix/qr_segments.h"

#include <gtest/gtest.h>

#include "barcode/barcode_units.h"
#include "barcode/matrix/qr_test_decode.h"

namespace zt::qr {
namespace {

using S = Segment;
constexpr Mode N = Mode::Numeric, A = Mode::Alphanumeric, B = Mode::Byte, K = Mode::Kanji;

TEST(QrSegments, EveryByteHasExactlyOneClass) {
  int digits = 0, alpha = 0, lead = 0, bytes = 0;
  for (int c = 0; c < 256; ++c) {
    auto u = static_cast<unsigned char>(c);
    // A sum of 1 rules out both a gap and an overlap between the classes.
    int n = IsDigitChar(u) + IsAlphaOnlyChar(u) + IsKanjiLeadByte(u) + IsByteOnlyChar(u);
    EXPECT_EQ(n, 1) << c;
    digits += IsDigitChar(u);
    alpha += IsAlphaOnlyChar(u);
    lead += IsKanjiLeadByte(u);
    bytes += IsByteOnlyChar(u);
  }
  EXPECT_EQ(digits, 10);
  // 26 capitals and 9 signs; digits are left out here although AlphanumericValue accepts them. The
  // four totals add up to 256.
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

TEST_P(QrSplit, FollowsTheSwitchingRules) { EXPECT_EQ(SplitSegments(QrCharsOf(GetParam().data)), GetParam().expected); }

// Where a run limit depends on the mode being left, the case shows it. In a0123456789ABCDEFGHIJ
// the ten digits leave Byte, and the ten letters then open Alphanumeric because Numeric is left by
// class alone; the same ten letters straight after a byte stay in Byte, where eleven are needed.
INSTANTIATE_TEST_SUITE_P(
    Cases, QrSplit,
    ::testing::Values(SplitCase{"12345678", {S{N, u"12345678"}}}, SplitCase{"AC-42", {S{A, u"AC-42"}}},
                      SplitCase{"123a", {S{B, u"123a"}}}, SplitCase{"12345a", {S{N, u"12345"}, S{B, u"a"}}},
                      SplitCase{"1234AB", {S{A, u"1234AB"}}}, SplitCase{"123456AB", {S{N, u"123456"}, S{A, u"AB"}}},
                      SplitCase{"abc12345xyz", {S{B, u"abc12345xyz"}}},
                      SplitCase{"abc123456xyz", {S{B, u"abc"}, S{N, u"123456"}, S{B, u"xyz"}}},
                      SplitCase{"a0123456789ABCDEFGHIJ", {S{B, u"a"}, S{N, u"0123456789"}, S{A, u"ABCDEFGHIJ"}}},
                      SplitCase{"aABCDEFGHIJb", {S{B, u"aABCDEFGHIJb"}}},
                      SplitCase{"aABCDEFGHIJKb", {S{B, u"a"}, S{A, u"ABCDEFGHIJK"}, S{B, u"b"}}},
                      SplitCase{"AB123456789012CD", {S{A, u"AB123456789012CD"}}},
                      SplitCase{"AB1234567890123CD", {S{A, u"AB"}, S{N, u"1234567890123"}, S{A, u"CD"}}},
                      SplitCase{"ABCDEa", {S{B, u"ABCDEa"}}}, SplitCase{"ABCDEFa", {S{A, u"ABCDEF"}, S{B, u"a"}}},
                      SplitCase{"", {}}));

// Shift JIS: 935F and E4AA are characters of Kanji mode.
TEST(QrSegments, KanjiDataIsOneKanjiSegment) {
  EXPECT_EQ(SplitSegments(u"\x935F\xE4AA"), (std::vector<Segment>{S{K, u"\x935F\xE4AA"}}));
}

// A Kanji segment ends where the Kanji characters end; the rest keeps every byte in the other modes.
TEST(QrSegments, MixedKanjiLosesNothing) {
  // The literal is split because a hex escape takes every hex digit that follows it and would
  // swallow ABC123.
  EXPECT_EQ(SplitSegments(u"\x935F" u"ABC123"), (std::vector<Segment>{S{K, u"\x935F"}, S{A, u"ABC123"}}));
  EXPECT_EQ(SplitSegments(u"AB\x935F"), (std::vector<Segment>{S{A, u"AB"}, S{K, u"\x935F"}}));
  EXPECT_EQ(SplitSegments(u"\x935F" u"xyz1234567"),
            (std::vector<Segment>{S{K, u"\x935F"}, S{B, u"xyz"}, S{N, u"1234567"}}));
  // Bytes from 128 up are bytes, whatever a Shift JIS reading of them would be.
  EXPECT_EQ(SplitSegments(u"caf\xE9"), (std::vector<Segment>{S{B, u"caf\xE9"}}));
  // 0x93 and 0x5F would pair up as the Kanji code 935F, but as two separate characters below 0x100
  // both stay bytes.
  EXPECT_EQ(SplitSegments(u"\xE9" u"a\x93\x5F"), (std::vector<Segment>{S{B, u"\xE9" u"a\x93\x5F"}}));
}

// The units of the data become bytes of ISO 8859-1, Kanji mode characters, or UTF-8 under ECI 000026.
TEST(QrIntake, LettersBytesKanjiAndUtf8) {
  struct Case {
    const char* name;
    BarcodeData data;
    bool eciAllowed;
    bool ok;
    QrChars chars;
    bool utf8;
  };
  // These values mix unit kinds, so they are built by pushing units. The copy for byteAndBeyond is
  // taken after the raw byte is added and so holds a, 0xE9 and U+0141.
  BarcodeData withByte = BarcodeData::FromUtf8("a");
  withByte.push_back(BarcodeUnit::Byte(0xE9));
  BarcodeData byteAndBeyond = withByte;
  byteAndBeyond.push_back(BarcodeUnit::Letter(U'\u0141'));
  BarcodeData withFnc1 = BarcodeData::FromUtf8("a");
  withFnc1.push_back(BarcodeUnit::Function(FunctionChar::fnc1));
  // One letter decides for the whole data: U+0141 has no Shift JIS code, so the U+00F3 beside it
  // also becomes two UTF-8 bytes, and U+00E9 likewise forces the Kanji next to it into UTF-8.
  // Kanji mode needs no ECI, which is why it works with eciAllowed false while U+0141 alone is
  // refused.
  const Case cases[] = {
      {"Latin1AsBytes", BarcodeData::FromUtf8("M\u00FCller"), true, true, u"M\xFCller", false},
      {"RawByteAsItself", withByte, true, true, u"a\xE9", false},
      {"KanjiFromUnicode", BarcodeData::FromUtf8("\u6570\u91CF12"), true, true, u"\x9094\x97CA" u"12", false},
      {"BeyondKanjiAsUtf8", BarcodeData::FromUtf8("\u0141\u00F3d\u017A"), true, true, u"\xC5\x81\xC3\xB3" u"d\xC5\xBA", true},
      {"KanjiBesideLatin1AsUtf8", BarcodeData::FromUtf8("\u00E9\u6570"), true, true, u"\xC3\xA9\xE6\x95\xB0", true},
      {"MicroQrHasNoEci", BarcodeData::FromUtf8("\u0141"), false, false, u"", false},
      {"MicroQrCarriesKanji", BarcodeData::FromUtf8("\u6570"), false, true, u"\x9094", false},
      {"RawByteBesideUtf8", byteAndBeyond, true, false, u"", false},
      {"FunctionCharacter", withFnc1, true, false, u"", false},
  };
  for (const Case& c : cases) {
    const QrIntake intake = TakeQrText(c.data, c.eciAllowed, "a QR Code barcode");
    EXPECT_EQ(intake.ok, c.ok) << c.name << " " << intake.why;
    if (!c.ok) {
      EXPECT_FALSE(intake.why.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(intake.text.chars, c.chars) << c.name;
    EXPECT_EQ(intake.text.utf8, c.utf8) << c.name;
  }
  // Pins the exact wording, including the barcode name passed in, so a change to the message has
  // to be made here too.
  EXPECT_EQ(TakeQrText(withFnc1, true, "a QR Code barcode").why, "\"a[[FNC1]]\": FNC1 cannot be carried by a QR Code barcode");
}

TEST(QrSegments, KanjiPairRanges) {
  // The four accepted codes are the ends of the two ranges; the refused ones lie just past an end,
  // use the excluded trail byte 7F, or have a lead byte outside the ranges. The last case has no
  // second byte.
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
  AppendSegment(b, S{N, u"12345678"}, ModeHeader{1, 4, 10});
  // Indicator, count 8, then the groups 123, 456 and 78.
  EXPECT_EQ(BitText(b), "0001" "0000001000" "0001111011" "0111001000" "1001110");
  BitStream a;
  AppendSegment(a, S{A, u"AC-42"}, ModeHeader{2, 4, 9});
  // AC is 10 * 45 + 12 = 462, -4 is 41 * 45 + 4 = 1849, and the odd 2 takes 6 bits.
  EXPECT_EQ(BitText(a), "0010" "000000101" "00111001110" "11100111001" "000010");
  BitStream k;  // the standard's Kanji example
  AppendSegment(k, S{K, u"\x935F\xE4AA"}, ModeHeader{8, 4, 8});
  // The count is 2 characters, not 4 bytes. 0xE4AA - 0xC140 = 0x236A, and 0x23 * 0xC0 + 0x6A =
  // 6826.
  EXPECT_EQ(BitText(k), "1000" "00000010" "0110110011111" "1101010101010");
  BitStream y;
  AppendSegment(y, S{B, u"a"}, ModeHeader{4, 4, 8});
  EXPECT_EQ(BitText(y), "0100" "00000001" "01100001");
  // The 20 bits end in the middle of the third codeword, whose low four bits are zero fill.
  EXPECT_EQ(y.ToCodewords(), (std::vector<uint8_t>{0x40, 0x16, 0x10}));
}

}  // namespace
}  // namespace zt::qr
