#include "barcode/matrix/qr_symbol.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "barcode/matrix/qr_tables.h"
#include "barcode/matrix/qr_test_decode.h"
#include "platform/core/shift_jis.h"

namespace zt::qr {
namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> v) { return {v.begin(), v.end()}; }

std::string SJis(const char* utf8) { return Utf8ToShiftJis(utf8).value(); }

// The standard's worked example: "01234567" as version 1-M.
TEST(QrSymbol, StandardExample01234567) {
  QrPlan plan = PlanQrSymbol(QrTextOf("01234567"), 0, 1);
  ASSERT_FALSE(plan.tooLong);
  EXPECT_EQ(plan.version, 1);
  EXPECT_EQ(plan.codewords, Bytes({0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC,
                                   0x11, 0xEC, 0x11, 0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}));
}

TEST(QrSymbol, NumericSegmentWithTerminator) {
  // 0001 0000001000 0001111011 0111001000 1001110 0000, padded.
  EXPECT_EQ(BuildQrDataCodewords(QrTextOf("12345678"), 1, 1), Bytes({0x10, 0x20, 0x7B, 0x72, 0x27, 0x00}));
  QrPlan plan = PlanQrSymbol(QrTextOf("12345678"), 0, 1);
  EXPECT_EQ(plan.version, 1);
}

TEST(QrSymbol, EmptyDataIsTerminatorAndPads) {
  QrPlan plan = PlanQrSymbol(QrTextOf(""), 0, 0);
  ASSERT_FALSE(plan.tooLong);
  EXPECT_EQ(plan.version, 1);
  ASSERT_EQ(plan.dataCodewords.size(), 19u);
  EXPECT_EQ(plan.dataCodewords[0], 0);
  EXPECT_EQ(plan.dataCodewords[1], 236);
  EXPECT_EQ(plan.dataCodewords[2], 17);
  EXPECT_EQ(plan.dataCodewords[18], 17);
}

TEST(QrSymbol, ShortTerminatorAtTheCapacity) {
  // 17 digits at 1-H: 4 + 10 + 5 x 10 + 7 = 71 bits of the 72: one terminator bit, no pad codeword.
  EXPECT_EQ(BuildQrDataCodewords(QrTextOf("12345678901234567"), 1, 3).size(), 9u);
  // 2 bits short: "0001" + count + 50 + 4 bits for 16 digits... capacity 1-Q is 104 bits.
  // 4 + 10 + 9 x 10 = 104 bits for 27 digits: exactly full, nothing appended.
  EXPECT_EQ(BuildQrDataCodewords(QrTextOf(std::string(27, '7')), 1, 2).size(), 13u);
  // 28 characters of byte mode at 2-M (224 bits): 4 + 8 + 26 x 8 = 220 bits, so only a terminator.
  EXPECT_EQ(BuildQrDataCodewords(QrTextOf(std::string(26, 'a')), 2, 1).size(), 28u);
}

TEST(QrSymbol, AutomaticChoiceUsesTheCountsOfItsRange) {
  // 140 bytes at L: 4 + 8 + 1120 bits fit version 7 with the short counts; they stay below version 10.
  EXPECT_EQ(PlanQrSymbol(QrTextOf(std::string(140, 'a')), 0, 0).version, 7);
  // 271 bytes: the short count cannot say 271; the counts of versions 10-26 are used and 10-L holds 271.
  QrPlan p = PlanQrSymbol(QrTextOf(std::string(271, 'a')), 0, 0);
  EXPECT_EQ(p.version, 10);
  EXPECT_EQ(p.dataCodewords[0], 0x40);  // mode 0100 and the first four bits of a 16-bit count
  EXPECT_EQ(p.dataCodewords[1], 0x10);
  // 1700 bytes (1703 codewords with 16-bit count) need version 30 at L, from the counts of versions 27-40.
  EXPECT_EQ(PlanQrSymbol(QrTextOf(std::string(1700, 'a')), 0, 0).version, 30);
}

TEST(QrSymbol, TooLongData) {
  EXPECT_FALSE(PlanQrSymbol(QrTextOf(std::string(7089, '1')), 0, 0).tooLong);
  EXPECT_EQ(PlanQrSymbol(QrTextOf(std::string(7089, '1')), 0, 0).version, 40);
  EXPECT_TRUE(PlanQrSymbol(QrTextOf(std::string(7090, '1')), 0, 0).tooLong);
  EXPECT_TRUE(PlanQrSymbol(QrTextOf(std::string(3058, '1')), 0, 3).tooLong);
  // A fixed version that cannot hold the data is too long as well, never drawn with the data cut.
  EXPECT_TRUE(PlanQrSymbol(QrTextOf(std::string(42, '1')), 1, 0).tooLong);
  EXPECT_FALSE(PlanQrSymbol(QrTextOf(std::string(41, '1')), 1, 0).tooLong);
}

TEST(QrSymbol, Version5QInterleaving) {
  QrPlan plan = PlanQrSymbol(QrTextOf(std::string(30, 'a')), 5, 2);
  ASSERT_FALSE(plan.tooLong);
  ASSERT_EQ(plan.codewords.size(), 134u);
  std::vector<uint8_t> order = InterleaveQrCodewords(plan);
  ASSERT_EQ(order.size(), 134u);
  const auto& d = plan.dataCodewords;
  // Round robin of the first 15 data codewords of the four blocks (block starts 0, 15, 30, 46)...
  EXPECT_EQ(order[0], d[0]);
  EXPECT_EQ(order[1], d[15]);
  EXPECT_EQ(order[2], d[30]);
  EXPECT_EQ(order[3], d[46]);
  EXPECT_EQ(order[59], d[46 + 14]);
  // ...then the 16th codewords of the two longer blocks, then the error correction round robin.
  EXPECT_EQ(order[60], d[45]);
  EXPECT_EQ(order[61], d[61]);
  EXPECT_EQ(order[62], plan.codewords[62]);
  EXPECT_EQ(order[63], plan.codewords[62 + 18]);
  EXPECT_EQ(order[133], plan.codewords[133]);
}

TEST(QrSymbol, PenaltyRules) {
  // A 21 x 21 matrix of alternating columns has no runs in rows, 21 in every column.
  ModuleMatrix m(21);
  for (int r = 0; r < 21; ++r)
    for (int c = 0; c < 21; ++c) m.Set(r, c, c % 2 ? kCellDataDark : kCellDataLight);
  // Columns: 21 runs of 21 -> 21 x 19; no 2x2 blocks; no finder-like rows; 10 of 21 dark = 47%.
  EXPECT_EQ(QrPenalty(m), 21 * 19);
  // A run of exactly five adds 3.
  ModuleMatrix five(21);
  for (int r = 0; r < 21; ++r)
    for (int c = 0; c < 21; ++c) five.Set(r, c, (r + c) % 2 ? kCellDataDark : kCellDataLight);
  int chequer = QrPenalty(five);
  EXPECT_EQ(chequer, 0);
  for (int c = 0; c < 5; ++c) five.Set(0, c, kCellDataLight);
  // Row 0 now starts with exactly five light cells; no other rule changes.
  EXPECT_EQ(QrPenalty(five), 3);
}

struct DecodeCase {
  std::string data;
  int version;  // 0 automatic
  int level;
  int mask;     // 8 automatic
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.data.size() << " bytes, version " << c.version << ", level " << c.level << ", mask " << c.mask;
}

class QrDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(QrDecode, ZxingReadsTheData) {
  const DecodeCase& c = GetParam();
  QrPlan plan = PlanQrSymbol(QrTextOf(c.data), c.version, c.level);
  ASSERT_FALSE(plan.tooLong);
  if (c.version) {
    EXPECT_EQ(plan.version, c.version);
  }
  int mask = c.mask;
  ModuleMatrix m = BuildQrMatrix(plan, mask);
  if (c.mask <= 7) {
    EXPECT_EQ(mask, c.mask);
  }
  EXPECT_GE(mask, 0);
  EXPECT_LE(mask, 7);
  auto d = DecodeMatrix(m, "QRCode");
  ASSERT_TRUE(d.ok) << d.error << " version " << plan.version;
  EXPECT_EQ(d.bytes, c.data);
}

std::vector<DecodeCase> DecodeCases() {
  std::vector<DecodeCase> cases;
  for (int level = 0; level < 4; ++level)
    for (int mask = 0; mask <= 8; ++mask) cases.push_back({"HELLO WORLD 0123456789 zentagra", 0, level, mask});
  for (int version : {1, 2, 6, 7, 9, 10, 14, 21, 26, 27, 32, 40})
    for (int level = 0; level < 4; ++level) cases.push_back({"V12345", version, level, 8});
  cases.push_back({std::string(7089, '9'), 0, 0, 8});
  cases.push_back({std::string(4296, 'Z'), 0, 0, 8});
  cases.push_back({std::string(2953, 'q'), 0, 0, 8});
  cases.push_back({std::string(1200, 'x') + std::string(600, '5') + "ABCDEFGHIJKLMNOP", 0, 2, 8});
  cases.push_back({"", 0, 1, 8});
  cases.push_back({"caf\xE9 \x80 \xFF", 0, 1, 8});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Symbols, QrDecode, ::testing::ValuesIn(DecodeCases()));

TEST(QrSymbol, KanjiDecodes) {
  const std::string kanji = SJis("\xE7\x82\xB9\xE8\x8C\x97\xE6\xBC\xA2\xE5\xAD\x97");  // four Kanji
  const std::string mixed = "AB" + kanji + "123abc" + SJis("\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88") + "\xE9";
  for (const std::string& data : {kanji, mixed}) {
    QrPlan plan = PlanQrSymbol(QrTextOf(data), 0, 1);
    int mask = kQrMaskAutomatic;
    auto d = DecodeMatrix(BuildQrMatrix(plan, mask), "QRCode");
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.bytes, data);
  }
  // Kanji mode: 4 + 8 + 4 x 13 bits and the terminator, where bytes would take 76 bits.
  EXPECT_EQ(BuildQrDataCodewords(QrTextOf(kanji), 1, 0).size(), 9u);
  EXPECT_EQ(ShiftJisToUtf8(kanji), "\xE7\x82\xB9\xE8\x8C\x97\xE6\xBC\xA2\xE5\xAD\x97");
}

TEST(QrSymbol, UnmaskedSymbolHasNoFormatInformation) {
  QrPlan plan = PlanQrSymbol(QrTextOf("12345"), 0, 0);
  int mask = kQrMaskNone;
  ModuleMatrix m = BuildQrMatrix(plan, mask);
  EXPECT_EQ(mask, kQrMaskNone);
  for (int k = 0; k <= 8; ++k) EXPECT_FALSE(m.IsDark(8, k) && k != 6) << k;
  EXPECT_FALSE(m.IsDark(m.Size() - 8, 8));
}

TEST(QrSymbol, FormatAndVersionCells) {
  QrPlan plan = PlanQrSymbol(QrTextOf("12345"), 1, 1);
  int mask = 0;
  ModuleMatrix m = BuildQrMatrix(plan, mask);
  // Level M with mask 0: 101010000010010, bit 14 first along row 8.
  const char* seq = "101010000010010";
  for (int c = 0; c <= 5; ++c) EXPECT_EQ(m.IsDark(8, c), seq[c] == '1') << c;
  EXPECT_EQ(m.IsDark(8, 7), seq[6] == '1');
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(m.IsDark(k, 8), seq[14 - k] == '1') << k;
  EXPECT_TRUE(m.IsDark(m.Size() - 8, 8));
  // Version 7: 000111110010010100, bit 0 at row s-11, column 0.
  QrPlan v7 = PlanQrSymbol(QrTextOf("12345"), 7, 0);
  mask = 8;
  ModuleMatrix m7 = BuildQrMatrix(v7, mask);
  const int s = m7.Size();
  for (int k = 0; k < 18; ++k) {
    bool bit = (0x07C94 >> k) & 1;
    EXPECT_EQ(m7.IsDark(s - 11 + k % 3, k / 3), bit) << k;
    EXPECT_EQ(m7.IsDark(k / 3, s - 11 + k % 3), bit) << k;
  }
}

TEST(QrSymbol, Version1FillsEveryFreeCell) {
  QrPlan plan = PlanQrSymbol(QrTextOf("1"), 1, 0);
  ModuleMatrix base = BuildQrFunctionPatterns(1);
  ASSERT_TRUE(PlaceQrCodewords(base, plan));
  for (int r = 0; r < 21; ++r)
    for (int c = 0; c < 21; ++c) EXPECT_NE(base.At(r, c), kCellUnset);
  // Versions 2 to 6 keep seven remainder cells.
  QrPlan p2 = PlanQrSymbol(QrTextOf("1"), 2, 0);
  ModuleMatrix b2 = BuildQrFunctionPatterns(2);
  ASSERT_TRUE(PlaceQrCodewords(b2, p2));
  int unset = 0;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 25; ++c) unset += b2.At(r, c) == kCellUnset;
  EXPECT_EQ(unset, 7);
}

TEST(QrSymbol, PlacementStopsAtTheEdgeOfTheMatrix) {
  ModuleMatrix base = BuildQrFunctionPatterns(1);
  std::vector<bool> tooMany(26 * 8 + 1, true);
  EXPECT_FALSE(PlaceBits(base, tooMany, true));
}

// Arbitrary bytes, Shift JIS pairs among them, come back byte for byte.
TEST(QrSymbol, RandomDataDecodesByteForByte) {
  std::mt19937 rng(20261213);
  const std::string pieces[] = {"0123456789", "ABCXYZ $%*+-./:", "abc{}~\x01", "\x93\x5F\xE4\xAA\x81\x40", "\xE9\x80\xFF\xA0"};
  for (int round = 0; round < 60; ++round) {
    std::string data;
    const int parts = static_cast<int>(rng() % 12);
    for (int p = 0; p < parts; ++p) {
      const std::string& piece = pieces[rng() % 5];
      const size_t from = rng() % piece.size();
      data += piece.substr(from, 1 + rng() % (piece.size() - from));
      if (rng() % 4 == 0) data.push_back(static_cast<char>(rng() & 0xFF));
    }
    QrPlan plan = PlanQrSymbol(QrTextOf(data), 0, static_cast<int>(rng() % 4));
    ASSERT_FALSE(plan.tooLong);
    int mask = static_cast<int>(rng() % 9);
    auto d = DecodeMatrix(BuildQrMatrix(plan, mask), "QRCode");
    ASSERT_TRUE(d.ok) << d.error << " round " << round;
    EXPECT_EQ(d.bytes, data) << "round " << round;
  }
}

// ---- the mask choice against the straightforward penalty ----

// The penalty read cell by cell on a masked copy, as the rules say it: the reference for the word-wise one.
int ReferenceRunPenalty(const ModuleMatrix& m, bool alongRows) {
  const int s = m.Size();
  int penalty = 0;
  for (int line = 0; line < s; ++line) {
    int run = 0;
    bool colour = false;
    for (int k = 0; k < s; ++k) {
      bool dark = alongRows ? m.IsDark(line, k) : m.IsDark(k, line);
      if (k > 0 && dark == colour) {
        ++run;
      } else {
        if (run >= 5) penalty += run - 2;
        run = 1;
        colour = dark;
      }
    }
    if (run >= 5) penalty += run - 2;
  }
  return penalty;
}

bool ReferenceFinderLike(const ModuleMatrix& m, int line, int start, bool alongRows) {
  static constexpr bool kPattern[7] = {true, false, true, true, true, false, true};
  const int s = m.Size();
  auto dark = [&](int k) { return alongRows ? m.IsDark(line, k) : m.IsDark(k, line); };
  for (int k = 0; k < 7; ++k)
    if (dark(start + k) != kPattern[k]) return false;
  bool lightBefore = start == 0 || !dark(start - 1);
  bool lightAfter = start + 7 >= s || !dark(start + 7);
  return lightBefore && lightAfter;
}

int ReferencePenalty(const ModuleMatrix& m) {
  const int s = m.Size();
  int penalty = ReferenceRunPenalty(m, true) + ReferenceRunPenalty(m, false);
  for (int r = 0; r + 1 < s; ++r)
    for (int c = 0; c + 1 < s; ++c) {
      bool d = m.IsDark(r, c);
      if (m.IsDark(r, c + 1) == d && m.IsDark(r + 1, c) == d && m.IsDark(r + 1, c + 1) == d) penalty += 3;
    }
  for (int line = 0; line < s; ++line)
    for (int k = 0; k + 7 <= s; ++k) {
      if (ReferenceFinderLike(m, line, k, true)) penalty += 40;
      if (ReferenceFinderLike(m, line, k, false)) penalty += 40;
    }
  int dark = 0;
  for (int r = 0; r < s; ++r)
    for (int c = 0; c < s; ++c) dark += m.IsDark(r, c);
  int q = dark * 100 / (s * s);
  int d = std::abs(q - 50);
  if (d > 0 && d % 5 == 0) --d;
  return penalty + 10 * (d / 5);
}

int ReferenceChooseMask(const ModuleMatrix& placed) {
  int best = 0, bestScore = 0;
  for (int p = 0; p < 8; ++p) {
    int score = ReferencePenalty(ApplyQrMask(placed, p));
    if (p == 0 || score < bestScore) {
      best = p;
      bestScore = score;
    }
  }
  return best;
}

std::string RandomBytes(std::mt19937& rng, size_t length) {
  static const std::string kinds[] = {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", "abcdefxyz{}~"};
  std::string data;
  while (data.size() < length) {
    const std::string& kind = kinds[rng() % 3];
    for (size_t n = 1 + rng() % 12; n > 0 && data.size() < length; --n) data.push_back(kind[rng() % kind.size()]);
    if (rng() % 5 == 0 && data.size() < length) data.push_back(static_cast<char>(rng() & 0xFF));
  }
  return data;
}

// The placed (unmasked) symbol of random data in the given version, or of the smallest version that holds it.
ModuleMatrix RandomPlacedSymbol(std::mt19937& rng, int version, int level) {
  const size_t capacity = static_cast<size_t>(QrDataCapacity(version, level));
  QrPlan plan = PlanQrSymbol(QrTextOf(RandomBytes(rng, 1 + rng() % (capacity * 3 / 4))), version, level);
  if (plan.tooLong) plan = PlanQrSymbol(QrTextOf("0"), version, level);
  ModuleMatrix m = BuildQrFunctionPatterns(plan.version);
  PlaceQrCodewords(m, plan);
  return m;
}

// The finished symbol places the codewords where the zigzag over the free cells puts them, and inverts the
// cells each pattern's condition selects, in every version.
TEST(QrSymbol, FinishedSymbolIsThePlacedCodewordsMaskedCellByCell) {
  const auto condition = [](int p, int i, int j) {
    switch (p) {
      case 0: return (i + j) % 2 == 0;
      case 1: return i % 2 == 0;
      case 2: return j % 3 == 0;
      case 3: return (i + j) % 3 == 0;
      case 4: return (i / 2 + j / 3) % 2 == 0;
      case 5: return (i * j) % 2 + (i * j) % 3 == 0;
      case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
      default: return ((i * j) % 3 + (i + j) % 2) % 2 == 0;
    }
  };
  std::mt19937 rng(1213);
  for (int version = 1; version <= 40; ++version) {
    const int level = static_cast<int>(rng() % 4);
    const size_t capacity = static_cast<size_t>(QrDataCapacity(version, level));
    const QrPlan plan = PlanQrSymbol(QrTextOf(RandomBytes(rng, 1 + rng() % (capacity / 2))), version, level);
    ASSERT_FALSE(plan.tooLong) << version;
    ModuleMatrix placed = BuildQrFunctionPatterns(version);
    ASSERT_TRUE(PlaceQrCodewords(placed, plan));
    int none = kQrMaskNone;
    const ModuleMatrix unmasked = BuildQrMatrix(plan, none);
    const int s = placed.Size();
    for (int i = 0; i < s; ++i)
      for (int j = 0; j < s; ++j) ASSERT_EQ(unmasked.At(i, j), placed.At(i, j)) << version << ": " << i << ", " << j;
    const int p = static_cast<int>(rng() % 8);
    const ModuleMatrix masked = ApplyQrMask(placed, p);
    for (int i = 0; i < s; ++i)
      for (int j = 0; j < s; ++j) {
        const uint8_t c = placed.At(i, j);
        const bool flips = !IsFunctionCell(c) && condition(p, i, j);
        ASSERT_EQ(masked.IsDark(i, j), flips ? !placed.IsDark(i, j) : placed.IsDark(i, j))
            << version << ", pattern " << p << ": " << i << ", " << j;
        ASSERT_EQ(IsFunctionCell(masked.At(i, j)), IsFunctionCell(c));
      }
  }
}

TEST(QrMaskChoice, PenaltyOfEveryPatternMatchesTheCellByCellRules) {
  std::mt19937 rng(4711);
  for (int version = 1; version <= 40; ++version) {
    const int level = static_cast<int>(rng() % 4);
    const ModuleMatrix placed = RandomPlacedSymbol(rng, version, level);
    EXPECT_EQ(QrPenalty(placed), ReferencePenalty(placed)) << "version " << version;
    for (int p = 0; p < 8; ++p) {
      const ModuleMatrix masked = ApplyQrMask(placed, p);
      EXPECT_EQ(QrPenalty(masked), ReferencePenalty(masked)) << "version " << version << ", pattern " << p;
    }
  }
}

TEST(QrMaskChoice, ChosenPatternMatchesTheCellByCellChoice) {
  std::mt19937 rng(20261213);
  for (int round = 0; round < 400; ++round) {
    // Small versions more often, as labels use them.
    const int version = round % 4 == 0 ? 1 + static_cast<int>(rng() % 40) : 1 + static_cast<int>(rng() % 10);
    const int level = static_cast<int>(rng() % 4);
    const ModuleMatrix placed = RandomPlacedSymbol(rng, version, level);
    ASSERT_EQ(ChooseQrMask(placed), ReferenceChooseMask(placed)) << "round " << round << ", version " << version;
  }
}

// Matrices no encoder makes (any cell code anywhere, sizes across every line-length word boundary) score as
// the rules say, masked or not.
TEST(QrMaskChoice, ArbitraryMatricesScoreAsTheCellByCellRules) {
  std::mt19937 rng(99);
  const uint8_t codes[] = {kCellUnset, kCellUnsetInverted, kCellDataLight, kCellDataDark, kCellFunctionLight,
                           kCellFunctionDark};
  for (int size : {7, 8, 21, 63, 64, 65, 66, 70, 127, 128, 129, 130, 177}) {
    ModuleMatrix m(size);
    // Long runs as well as noise: each row repeats its previous cell with a chance of its own.
    for (int r = 0; r < size; ++r) {
      const unsigned keep = rng() % 10;
      uint8_t code = codes[rng() % 6];
      for (int c = 0; c < size; ++c) {
        if (rng() % 10 >= keep) code = codes[rng() % 6];
        m.Set(r, c, code);
      }
    }
    EXPECT_EQ(QrPenalty(m), ReferencePenalty(m)) << size;
    for (int p = 0; p < 8; ++p)
      EXPECT_EQ(QrPenalty(ApplyQrMask(m, p)), ReferencePenalty(ApplyQrMask(m, p))) << size << ", pattern " << p;
    EXPECT_EQ(ChooseQrMask(m), ReferenceChooseMask(m)) << size;
  }
}

}  // namespace
}  // namespace zt::qr
