/*
 * Tests Micro QR construction from the inside out: exact codewords, the version chosen for data
 * and level, the cells each version leaves for data, format information and mask scoring. Whole
 * symbols are then built and read back by a decoder, which has to return the same bytes. The last
 * test checks the bit-packed mask choice against the plain way of scoring masked copies, on
 * generated data.
 */
#include "barcode/matrix/micro_qr_symbol.h"

#include "barcode/matrix/qr_test_decode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "barcode/matrix/qr_symbol.h"
#include "barcode/matrix/qr_test_decode.h"
#include "platform/core/shift_jis.h"

namespace zt::qr {
namespace {

// The braces reach the vector's iterator-pair constructor, which narrows each int to a byte, so
// the values must lie between 0 and 255.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) { return {v.begin(), v.end()}; }

TEST(MicroQrSymbol, CodewordVectors) {
  MicroQrPlan p = PlanMicroQrSymbol(QrCharsOf("123"), 1, 0);
  // The count 011, the ten bits 0001111011 and three terminator zeros give 0x63 0xD8. The last two
  // codewords are error correction.
  EXPECT_EQ(p.codewords, Bytes({0x63, 0xD8, 0xE0, 0x04, 0x5F}));

  p = PlanMicroQrSymbol(QrCharsOf("12345"), 0, 0);
  EXPECT_EQ(p.version, 1);
  // 3 + 10 + 7 = 20 bits fill M1 exactly: no terminator, no padding, and the third codeword has
  // data only in its high half.
  EXPECT_EQ(p.codewords, Bytes({0xA3, 0xDA, 0xD0, 0x6E, 0xC7}));

  p = PlanMicroQrSymbol(QrCharsOf("ABC"), 2, 0);
  EXPECT_EQ(p.codewords, Bytes({0xB3, 0x9A, 0x60, 0x00, 0xEC, 0xD2, 0x90, 0xFF, 0x9E, 0x86}));

  p = PlanMicroQrSymbol(QrCharsOf("1"), 3, 0);
  // Two mode bits, five count bits, four for the digit and seven zeros make 18 bits, hence three
  // codewords before the padding starts at 0xEC.
  EXPECT_EQ(p.codewords, Bytes({0x02, 0x20, 0x00, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x10, 0xDC, 0x34, 0xB1,
                                0x6C, 0xC1, 0xD7}));
}

TEST(MicroQrSymbol, OverflowOfTheHalfCodeword) {
  MicroQrDataBits d = BuildMicroQrDataCodewords(QrCharsOf("123456"), 1, 0);  // 3 + 10 + 10 = 23 bits of 20
  EXPECT_TRUE(d.overflow);
  // Three codewords is also what M1 holds, so only the overflow flag tells that the data does not
  // fit.
  EXPECT_EQ(d.codewords.size(), 3u);
  EXPECT_EQ(PlanMicroQrSymbol(QrCharsOf("123456"), 0, 0).version, 2);
  EXPECT_EQ(PlanMicroQrSymbol(QrCharsOf("123456"), 0, 1).version, 2);
  // A fixed M1 cannot carry it: reported, not drawn with the last bits lost.
  EXPECT_TRUE(PlanMicroQrSymbol(QrCharsOf("123456"), 1, 0).tooLong);
}

struct ChoiceCase {
  std::string data;
  int level;
  int version;  // 0: too long
};

// Each case asks for the automatic version, so the level and the kinds of characters decide
// together with the length.
class MicroQrChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(MicroQrChoice, SmallestQualifyingVersion) {
  MicroQrPlan p = PlanMicroQrSymbol(QrCharsOf(GetParam().data), 0, GetParam().level);
  EXPECT_EQ(p.tooLong, GetParam().version == 0);
  if (!p.tooLong) {
    EXPECT_EQ(p.version, GetParam().version);
  }
}

// The pairs sit on the limits. 35 digits need 126 of the 128 bits of M4 at level L and 36 need
// 129; 16 bytes need 3 + 5 + 128 = 136. Empty data counts as digits and takes M1.
INSTANTIATE_TEST_SUITE_P(Cases, MicroQrChoice,
                         ::testing::Values(ChoiceCase{"123", 0, 1}, ChoiceCase{"123", 1, 1}, ChoiceCase{"123", 2, 1},
                                           ChoiceCase{"12345", 1, 2}, ChoiceCase{"12345", 2, 4},
                                           ChoiceCase{"1234", 0, 1}, ChoiceCase{"1234", 1, 2},
                                           ChoiceCase{"1234", 2, 4}, ChoiceCase{"ABC", 0, 2},
                                           ChoiceCase{"ABC", 1, 2}, ChoiceCase{"ABC", 2, 4},
                                           ChoiceCase{"abc", 0, 3}, ChoiceCase{"abc", 1, 3},
                                           ChoiceCase{"abc", 2, 4}, ChoiceCase{std::string(35, '1'), 0, 4},
                                           ChoiceCase{std::string(36, '1'), 0, 0},
                                           ChoiceCase{std::string(16, 'a'), 0, 0}, ChoiceCase{"", 0, 1}));

TEST(MicroQrSymbol, FixedVersionChecks) {
  EXPECT_TRUE(PlanMicroQrSymbol(QrCharsOf("ABC"), 1, 0).tooLong);    // M1 has no alphanumeric mode
  EXPECT_TRUE(PlanMicroQrSymbol(QrCharsOf("abc"), 2, 0).tooLong);    // M2 has no byte mode
  EXPECT_FALSE(PlanMicroQrSymbol(QrCharsOf("abc"), 3, 0).tooLong);
  // 3 + 5 + 14 x 8 = 120 bits, against the 112 that M4 holds at level M.
  EXPECT_TRUE(PlanMicroQrSymbol(QrCharsOf(std::string(14, 'a')), 4, 1).tooLong);
}

TEST(MicroQrSymbol, FunctionPatternsLeaveExactlyTheCodewordCells) {
  // The bits each version places: M1 5 x 8 - 4, M2 10 x 8, M3 17 x 8 - 4, M4 24 x 8. A function
  // pattern one cell too large or too small would shift every bit after it.
  const int cells[4] = {36, 80, 132, 192};
  for (int v = 1; v <= 4; ++v) {
    ModuleMatrix m = BuildMicroQrFunctionPatterns(v);
    int free = 0;
    for (int r = 0; r < m.Size(); ++r)
      for (int c = 0; c < m.Size(); ++c) free += m.At(r, c) == kCellUnset;
    EXPECT_EQ(free, cells[v - 1]) << v;
  }
}

TEST(MicroQrSymbol, FormatInformationCells) {
  MicroQrPlan p = PlanMicroQrSymbol(QrCharsOf("123"), 1, 0);
  int mask = 0;
  ModuleMatrix m = BuildMicroQrMatrix(p, mask);
  const bool row8[8] = {true, false, false, false, true, false, false, false};
  // Listed from row 1 downwards, which is the format text backwards: row 1 holds character 15 and
  // row 7 character 9.
  const bool col8[7] = {true, false, true, false, false, false, true};
  for (int c = 1; c <= 8; ++c) EXPECT_EQ(m.IsDark(8, c), row8[c - 1]) << c;
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(m.IsDark(r, 8), col8[r - 1]) << r;
}

TEST(MicroQrSymbol, HalfCodewordOfM3M) {
  // At M3-M, data codeword 8 places four bits: 9 x 8 - 4 + 8 x 8 = 132 cells.
  MicroQrPlan p = PlanMicroQrSymbol(QrCharsOf("1"), 3, 1);
  ASSERT_EQ(p.codewords.size(), 17u);
  ModuleMatrix m = BuildMicroQrFunctionPatterns(3);
  ASSERT_TRUE(PlaceMicroQrCodewords(m, p));
  // With all eight bits of the half codeword there would be 136 bits for 132 cells; with one bit
  // too few a cell would stay unset.
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 15; ++c) EXPECT_NE(m.At(r, c), kCellUnset);
}

TEST(MicroQrSymbol, MaskEvaluation) {
  ModuleMatrix m(11);
  EXPECT_EQ(MicroQrEvaluation(m), 0);
  for (int k = 1; k < 11; ++k) m.Set(10, k, kCellDataDark);  // bottom row dark, right column light
  EXPECT_EQ(MicroQrEvaluation(m), 1 * 16 + 10);             // the corner counts in both
  // All-light edges after every pattern: the lowest pattern wins.
  ModuleMatrix blank = BuildMicroQrFunctionPatterns(1);
  // As function cells these edges are inverted by no pattern, so all four score 0 and the tie
  // decides.
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 11; ++c)
      if (blank.At(r, c) == kCellUnset && (r == 10 || c == 10)) blank.Set(r, c, kCellFunctionLight);
  EXPECT_EQ(ChooseMicroQrMask(blank), 0);
}

struct MicroDecodeCase {
  std::string data;
  int version;
  int level;
  int mask;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case, in place of
// the raw bytes of the struct.
void PrintTo(const MicroDecodeCase& c, std::ostream* os) {
  *os << c.data.size() << " bytes, M" << c.version << ", level " << c.level << ", mask " << c.mask;
}

class MicroQrDecode : public ::testing::TestWithParam<MicroDecodeCase> {};

TEST_P(MicroQrDecode, ZxingReadsTheData) {
  const MicroDecodeCase& c = GetParam();
  MicroQrPlan p = PlanMicroQrSymbol(QrCharsOf(c.data), c.version, c.level);
  ASSERT_FALSE(p.tooLong);
  int mask = c.mask;
  ModuleMatrix m = BuildMicroQrMatrix(p, mask);
  // The mask is passed by reference: a case that leaves the choice open must get back the pattern
  // really used.
  EXPECT_GE(mask, 0);
  EXPECT_LE(mask, 3);
  auto d = DecodeMatrix(m, "MicroQRCode");
  ASSERT_TRUE(d.ok) << d.error << " M" << p.version;
  EXPECT_EQ(d.bytes, c.data);
}

std::vector<MicroDecodeCase> MicroDecodeCases() {
  std::vector<MicroDecodeCase> cases;
  // 8 is neither a fixed pattern nor the value for no mask, so it asks for the best one.
  for (int mask : {0, 1, 2, 3, 8}) {
    cases.push_back({"12345", 1, 0, mask});
    cases.push_back({"ABC12", 2, 0, mask});
    cases.push_back({"AB-9", 2, 1, mask});
    cases.push_back({"ab1", 3, 0, mask});
    cases.push_back({"Abc", 3, 1, mask});
    cases.push_back({"micro qr", 4, 0, mask});
    cases.push_back({"MICRO", 4, 1, mask});
    cases.push_back({"0123456789", 4, 2, mask});
    // M3-M ends its data in a half codeword.
    cases.push_back({"0123456789", 3, 1, mask});
    cases.push_back({"MICRO 1", 3, 1, mask});
  }
  // Version 0 chooses by itself, and these three come close to the 128 bits of M4 at level L: 126
  // for the digits, 124 for the capitals, and exactly 128 for the bytes, which leaves no room for
  // a terminator.
  cases.push_back({std::string(35, '7'), 0, 0, 8});
  cases.push_back({std::string(21, 'K'), 0, 0, 8});
  cases.push_back({std::string(15, 'k'), 0, 0, 8});
  // Level H is beyond M2 and M3 in the automatic choice, but two digits leave M1 a codeword to
  // spare, so M1 takes them.
  cases.push_back({"99", 0, 3, 8});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Symbols, MicroQrDecode, ::testing::ValuesIn(MicroDecodeCases()));

TEST(MicroQrSymbol, KanjiDecodes) {
  const std::string kanji = Utf8ToShiftJis("\xE7\x82\xB9\xE8\x8C\x97").value();
  // Only M3 and M4 have a count length for Kanji. The decoder's bytes are compared in Shift JIS,
  // the form the data went in.
  for (int v : {3, 4}) {
    MicroQrPlan p = PlanMicroQrSymbol(QrCharsOf(kanji), v, 0);
    ASSERT_FALSE(p.tooLong);
    int mask = kQrMaskAutomatic;
    auto d = DecodeMatrix(BuildMicroQrMatrix(p, mask), "MicroQRCode");
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.bytes, kanji);
  }
}

// The choice on packed edges against scoring each masked copy.
TEST(MicroQrSymbol, ChosenMaskMatchesScoringMaskedCopies) {
  // The fixed seed gives the same data on every run, so a failing round can be repeated.
  std::mt19937 rng(1213);
  const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:abcxyz";
  int checked = 0;
  for (int round = 0; round < 600; ++round) {
    const int version = 1 + static_cast<int>(rng() % 4);
    const int level = static_cast<int>(rng() % 3);
    std::string data;
    // 1 to 4 x version + 2 characters: up to 6 in M1 and 18 in M4. M1 draws from the ten digits
    // alone, since anything else would be refused and the round lost.
    for (size_t n = 1 + rng() % (4 * version + 2); n > 0; --n) data.push_back(alphabet[rng() % (version == 1 ? 10 : alphabet.size())]);
    MicroQrPlan plan = PlanMicroQrSymbol(QrCharsOf(data), version, level);
    // Some rounds do not fit, through length or through characters that M2 lacks; they are passed
    // over and not counted.
    if (plan.tooLong) continue;
    ModuleMatrix placed = BuildMicroQrFunctionPatterns(plan.version);
    ASSERT_TRUE(PlaceMicroQrCodewords(placed, plan));
    int expected = 0, bestScore = -1;
    for (int p = 0; p < 4; ++p)
      if (int score = MicroQrEvaluation(ApplyMicroQrMask(placed, p)); score > bestScore) {
        expected = p;
        bestScore = score;
      }
    ASSERT_EQ(ChooseMicroQrMask(placed), expected) << "round " << round << ", M" << plan.version;
    ++checked;
  }
  // Keeps the test from passing on nothing: more than half of the 600 rounds must have reached the
  // comparison.
  EXPECT_GT(checked, 300);
}

}  // namespace
}  // namespace zt::qr
