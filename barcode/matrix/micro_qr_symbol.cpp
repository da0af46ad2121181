/*
 * Turns text into a finished Micro QR symbol in two stages. PlanMicroQrSymbol picks the version,
 * packs the data into codewords, pads them and adds the error correction; BuildMicroQrMatrix then
 * lays down the function patterns, runs the bits through the cells left unset, masks, and writes
 * the format information. The plan is all that passes between them, and one marked tooLong has no
 * codewords, so that flag has to be tested before drawing.
 */
#include "barcode/matrix/micro_qr_symbol.h"

#include <algorithm>
#include <bit>

#include "barcode/matrix/qr_reed_solomon.h"
#include "barcode/matrix/qr_segments.h"
#include "barcode/matrix/qr_symbol.h"
#include "barcode/matrix/qr_tables.h"

namespace zt::qr {
namespace {

// Count indicator lengths by mode and version; 0 where the version does not offer the mode.
constexpr int kMicroCountBits[4][4] = {
    {3, 4, 5, 6},  // numeric
    {0, 3, 4, 5},  // alphanumeric
    {0, 0, 4, 5},  // byte
    {0, 0, 3, 4},  // Kanji
};

bool HasHalfCodeword(int microVersion) { return microVersion == 1 || microVersion == 3; }

int DataCapacity(int microVersion, int level) { return MicroQrRecord(microVersion, level).DataCapacity(); }

// True for empty data. The range test comes before the cast, which would drop the high byte:
// 0x0131 would pass as 0x31, the digit 1.
bool AllOf(QrCharsView data, bool (*test)(unsigned char)) {
  return std::all_of(data.begin(), data.end(), [test](char16_t c) { return c <= 0xFF && test(static_cast<unsigned char>(c)); });
}

bool IsAlphanumericChar(unsigned char c) { return IsDigitChar(c) || IsAlphaOnlyChar(c); }

// True where the pattern inverts row i, column j. Pattern 1 at row 2, column 3: 1 + 1 is even, so
// the cell is inverted.
bool MaskCondition(int pattern, int i, int j) {
  switch (pattern) {
    case 0: return i % 2 == 0;
    case 1: return (i / 2 + j / 3) % 2 == 0;
    case 2: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    case 3: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
  }
  return false;
}

}  // namespace

int MicroQrCapacityBits(int microVersion, int level) {
  return DataCapacity(microVersion, level) * 8 - (HasHalfCodeword(microVersion) ? 4 : 0);
}

MicroQrDataBits BuildMicroQrDataCodewords(QrCharsView data, int microVersion, int level) {
  MicroQrDataBits out;
  BitStream bits;
  for (const Segment& segment : SplitSegments(data)) {
    int mode = static_cast<int>(segment.mode);
    // The mode indicator is microVersion - 1 bits long: none in M1, three in M4. "ABC" in M2 takes
    // 1 + 3 + 11 + 6 = 21 bits.
    ModeHeader header{static_cast<uint32_t>(mode), microVersion - 1, kMicroCountBits[mode][microVersion - 1]};
    if (header.countBits == 0) out.modeMissing = true;
    if (header.countBits == 0 || SegmentCharCount(segment) >= (1 << header.countBits)) out.unsupported = true;
    AppendSegment(bits, segment, header);
  }
  out.bits = bits.Size();
  const int capacity = MicroQrCapacityBits(microVersion, level);
  // The codeword count cannot show this: 21 to 24 bits in M1 still make three codewords, though
  // only 20 bits are placed. M2 and M4 hold whole codewords, so there the count is enough.
  if (HasHalfCodeword(microVersion) && bits.Size() > capacity) out.overflow = true;
  // The terminator is 3, 5, 7 or 9 zeros for M1 to M4, cut to the room left. "12345" fills the 20
  // bits of M1 and gets none.
  if (bits.Size() < capacity) bits.AppendZeros(std::min(2 * microVersion + 1, capacity - bits.Size()));
  out.codewords = bits.ToCodewords();
  return out;
}

MicroQrPlan PlanMicroQrSymbol(QrCharsView data, int microVersion, int level) {
  MicroQrPlan plan;
  plan.level = level >= 0 && level <= 3 ? level : 0;
  // Leaves overflow out, so both branches below have to test it themselves.
  auto fits = [&](const MicroQrDataBits& d, int v) {
    return !d.unsupported && d.codewords.size() <= static_cast<size_t>(DataCapacity(v, plan.level));
  };
  MicroQrDataBits chosen;
  if (microVersion >= 1 && microVersion <= 4) {
    chosen = BuildMicroQrDataCodewords(data, microVersion, plan.level);
    plan.version = microVersion;
    // A fixed version that cannot carry the data is reported, not drawn with data cut off.
    if (!fits(chosen, microVersion) || chosen.overflow) {
      plan.tooLong = true;
      plan.modeMissing = chosen.modeMissing;
      // A count beyond its indicator would need another segment: not counted.
      plan.neededBits = chosen.unsupported ? -1 : chosen.bits;
      plan.capacityBits = MicroQrCapacityBits(microVersion, plan.level);
    }
  } else {
    const bool numericOnly = AllOf(data, IsDigitChar);
    const bool alphanumericOnly = AllOf(data, IsAlphanumericChar);
    const bool levelLorM = plan.level <= 1;
    // Smallest version first. Above level M, M2 and M3 never qualify, so data that M1 does not
    // take goes to M4.
    for (int v = 1; v <= 4 && plan.version == 0; ++v) {
      MicroQrDataBits d = BuildMicroQrDataCodewords(data, v, plan.level);
      if (!fits(d, v)) continue;
      const size_t length = d.codewords.size(), capacity = static_cast<size_t>(DataCapacity(v, plan.level));
      bool qualifies = false;
      switch (v) {
        case 1:
          // With a codeword to spare M1 serves any level; with its last codeword in use it serves
          // level L alone. "123" ends at 16 bits, two of three codewords, and stays in M1 at level
          // Q; "1234" needs the third and moves on at level M.
          qualifies = numericOnly && (length < capacity || (!d.overflow && plan.level == 0));
          break;
        case 2:
          qualifies = alphanumericOnly && levelLorM;
          break;
        case 3:
          qualifies = levelLorM && (length < capacity || !d.overflow);
          break;
        case 4:
          qualifies = true;
          break;
      }
      if (qualifies) {
        plan.version = v;
        chosen = std::move(d);
      }
    }
    if (plan.version == 0) {
      plan.tooLong = true;
      // The refusal is measured against M4, the last version tried. 36 digits at level L need 3 +
      // 6 + 120 = 129 bits, one more than it holds.
      const MicroQrDataBits largest = BuildMicroQrDataCodewords(data, 4, plan.level);
      plan.neededBits = largest.unsupported ? -1 : largest.bits;
      plan.capacityBits = MicroQrCapacityBits(4, plan.level);
    }
  }
  if (plan.tooLong) return plan;

  plan.dataCodewords = std::move(chosen.codewords);
  const size_t capacity = static_cast<size_t>(DataCapacity(plan.version, plan.level));
  // Unsigned, but it cannot wrap: a plan that gets here has passed fits, so its codewords number
  // at most capacity.
  const size_t p = capacity - plan.dataCodewords.size();
  const size_t fullPads = HasHalfCodeword(plan.version) && p > 0 ? p - 1 : p;
  bool high = true;
  for (size_t k = 0; k < fullPads; ++k, high = !high) plan.dataCodewords.push_back(high ? 236 : 17);
  if (plan.dataCodewords.size() < capacity) plan.dataCodewords.push_back(high ? 224 : 16);

  const BlockRecord& rec = MicroQrRecord(plan.version, plan.level);
  plan.codewords = plan.dataCodewords;
  // The half codeword enters the error correction as a whole byte, although only its high four
  // bits are placed in the symbol.
  std::vector<uint8_t> ec = ComputeBlockEC(plan.dataCodewords, rec.EcPerBlock());
  plan.codewords.insert(plan.codewords.end(), ec.begin(), ec.end());
  return plan;
}

// M1 is 0 at every level. The numbers 0 to 7 pick a group of four texts, one for each mask, in
// kMicroQrFormatInfo, so the order here must match that table.
int MicroQrSymbolNumber(int microVersion, int level) {
  switch (microVersion) {
    case 2: return level == 0 ? 1 : 2;
    case 3: return level == 0 ? 3 : 4;
    case 4: return level == 0 ? 5 : level == 1 ? 6 : 7;
  }
  return 0;
}

ModuleMatrix BuildMicroQrFunctionPatterns(int microVersion) {
  const int s = 9 + 2 * microVersion;
  ModuleMatrix m(s);
  PlaceFinderPattern(m, 0, 0);
  for (int i = 0; i < 8; ++i) {
    m.Set(7, i, kCellFunctionLight);
    m.Set(i, 7, kCellFunctionLight);
  }
  PlaceTimingRow(m, 0, 8, s - 1);
  PlaceTimingColumn(m, 0, 8, s - 1);
  // The 15 format cells, with (8, 8) in both runs. Held as function cells from the start, they
  // take no data and are not inverted by a mask; without a mask they stay light.
  for (int i = 1; i <= 8; ++i) {
    m.Set(8, i, kCellFunctionLight);
    m.Set(i, 8, kCellFunctionLight);
  }
  return m;
}

bool PlaceMicroQrCodewords(ModuleMatrix& base, const MicroQrPlan& plan) {
  // Index of the data codeword that places four bits instead of eight, or -1 for none. In M1 it is
  // codeword 2: 8 + 8 + 4 data bits and 16 of error correction fill the 36 free cells.
  const int half = HasHalfCodeword(plan.version) ? DataCapacity(plan.version, plan.level) - 1 : -1;
  std::vector<bool> bits;
  for (size_t i = 0; i < plan.codewords.size(); ++i) {
    int last = static_cast<int>(i) == half ? 4 : 0;
    for (int k = 7; k >= last; --k) bits.push_back((plan.codewords[i] >> k) & 1);
  }
  return PlaceBits(base, bits, false);
}

ModuleMatrix ApplyMicroQrMask(const ModuleMatrix& base, int pattern) {
  return ApplyMaskCondition(base, [pattern](int i, int j) { return MaskCondition(pattern, i, j); });
}

// Counts dark cells on the right and bottom edges, leaving out index 0, where the timing patterns
// run. The smaller sum weighs 16 times, so balance wins: 5 and 7 give 87, 3 and 12 only 60.
int MicroQrEvaluation(const ModuleMatrix& m) {
  const int s = m.Size();
  int sum1 = 0, sum2 = 0;
  for (int k = 1; k < s; ++k) {
    sum1 += m.IsDark(k, s - 1);
    sum2 += m.IsDark(s - 1, k);
  }
  return sum1 <= sum2 ? sum1 * 16 + sum2 : sum2 * 16 + sum1;
}

namespace {

constexpr int kMaxMicroQrSize = 17;

// Bit lines of the four patterns for the largest symbol: rows[p][i] has bit j set where pattern p inverts
// (i, j), columns[p][j] bit i. The evaluation reads only the right column and the bottom row.
struct MicroMaskLines {
  uint32_t rows[4][kMaxMicroQrSize] = {};
  uint32_t columns[4][kMaxMicroQrSize] = {};
  MicroMaskLines() {
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < kMaxMicroQrSize; ++i)
        for (int j = 0; j < kMaxMicroQrSize; ++j)
          if (MaskCondition(p, i, j)) {
            rows[p][i] |= 1u << j;
            columns[p][j] |= 1u << i;
          }
  }
};

}  // namespace

// The edges packed into bits, each pattern applied by word operations: no masked matrix is built.
int ChooseMicroQrMask(const ModuleMatrix& placed) {
  // Built on the first call and shared by later ones; the language makes this initialization
  // thread-safe.
  static const MicroMaskLines masks;
  const int s = placed.Size();
  if (s > kMaxMicroQrSize) {
    // Larger than any Micro QR symbol: scored on masked copies.
    int best = 0, bestScore = -1;
    for (int p = 0; p < 4; ++p)
      if (int score = MicroQrEvaluation(ApplyMicroQrMask(placed, p)); score > bestScore) {
        best = p;
        bestScore = score;
      }
    return best;
  }
  // Bit k stands for row k in the right column and for column k in the bottom row. The flip words
  // mark the cells a mask may invert, which leaves out function cells.
  uint32_t darkRight = 0, flipRight = 0, darkBottom = 0, flipBottom = 0;
  for (int k = 1; k < s; ++k) {
    const uint8_t right = placed.At(k, s - 1), bottom = placed.At(s - 1, k);
    darkRight |= static_cast<uint32_t>(IsDarkCell(right)) << k;
    flipRight |= static_cast<uint32_t>(!IsFunctionCell(right)) << k;
    darkBottom |= static_cast<uint32_t>(IsDarkCell(bottom)) << k;
    flipBottom |= static_cast<uint32_t>(!IsFunctionCell(bottom)) << k;
  }
  int best = 0, bestScore = -1;
  for (int p = 0; p < 4; ++p) {
    // XOR inverts exactly the cells that are both free to change and in the pattern. The pattern
    // lines are 17 bits wide for every size; the flip words have no bits from s upwards, so the
    // excess drops out. This score must stay equal to MicroQrEvaluation of the masked matrix.
    const int sum1 = std::popcount(darkRight ^ (flipRight & masks.columns[p][s - 1]));
    const int sum2 = std::popcount(darkBottom ^ (flipBottom & masks.rows[p][s - 1]));
    const int score = sum1 <= sum2 ? sum1 * 16 + sum2 : sum2 * 16 + sum1;
    // Strictly greater, so the lowest pattern wins a tie; starting from -1 lets pattern 0 in even
    // with a score of 0.
    if (score > bestScore) {
      best = p;
      bestScore = score;
    }
  }
  return best;
}

// Characters 1 to 8 run along row 8 from column 1 to 8, then 9 to 15 go up column 8 from row 7 to
// row 1.
void PlaceMicroQrFormatInfo(ModuleMatrix& m, int symbolNumber, int mask) {
  const char* text = kMicroQrFormatInfo[(symbolNumber & 7) * 4 + (mask & 3)];
  auto code = [text](int k) { return text[k - 1] == '1' ? kCellFunctionDark : kCellFunctionLight; };
  for (int k = 1; k <= 8; ++k) m.Set(8, k, code(k));
  for (int k = 9; k <= 15; ++k) m.Set(16 - k, 8, code(k));
}

ModuleMatrix BuildMicroQrMatrix(const MicroQrPlan& plan, int& mask) {
  ModuleMatrix base = BuildMicroQrFunctionPatterns(plan.version);
  PlaceMicroQrCodewords(base, plan);
  if (mask == kQrMaskNone) return base;
  // The choice needs the data in place but unmasked. The format information is written last
  // because it names the pattern chosen here.
  if (mask < 0 || mask > 3) mask = ChooseMicroQrMask(base);
  ModuleMatrix masked = ApplyMicroQrMask(base, mask);
  PlaceMicroQrFormatInfo(masked, MicroQrSymbolNumber(plan.version, plan.level), mask);
  return masked;
}

}  // namespace zt::qr
