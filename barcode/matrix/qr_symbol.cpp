#include "barcode/matrix/qr_symbol.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <mutex>

#include "barcode/matrix/qr_reed_solomon.h"
#include "barcode/matrix/qr_tables.h"

namespace zt::qr {
namespace {

struct DataBits {
  std::vector<uint8_t> codewords;
  bool countOverflow = false;  // a segment has more characters than its count indicator can say
};

// capacityVersion 0: the terminator fits the first version whose capacity holds the bits.
DataBits EncodeQrData(const QrText& data, int range, int capacityVersion, int level) {
  BitStream bits;
  DataBits out;
  auto append = [&](const Segment& segment) {
    int mode = static_cast<int>(segment.mode);
    ModeHeader header{1u << mode, 4, kCharCountBits[mode][range]};
    if (SegmentCharCount(segment) >= (1 << header.countBits)) out.countOverflow = true;
    AppendSegment(bits, segment, header);
  };
  if (data.utf8) {
    // Letters beyond ISO 8859-1 go as UTF-8 bytes under ECI 000026, which says so to the reader.
    bits.Append(0b0111, 4);
    bits.Append(26, 8);
    append(Segment{Mode::Byte, data.chars});
  } else {
    for (const Segment& segment : SplitSegments(data.chars)) append(segment);
  }
  int capacityBits = 0;
  if (capacityVersion > 0) {
    capacityBits = QrDataCapacity(capacityVersion, level) * 8;
  } else {
    for (int v = 1; v <= 40 && capacityBits == 0; ++v)
      if (QrDataCapacity(v, level) * 8 >= bits.Size()) capacityBits = QrDataCapacity(v, level) * 8;
  }
  if (bits.Size() < capacityBits) bits.AppendZeros(std::min(4, capacityBits - bits.Size()));
  out.codewords = bits.ToCodewords();
  return out;
}

// The first version whose capacity holds the codewords, or 0.
int FirstFittingVersion(size_t codewords, int level) {
  for (int v = 1; v <= 40; ++v)
    if (static_cast<size_t>(QrDataCapacity(v, level)) >= codewords) return v;
  return 0;
}

bool MaskCondition(int pattern, int i, int j) {
  switch (pattern) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    case 7: return ((i * j) % 3 + (i + j) % 2) % 2 == 0;
  }
  return false;
}

// The matrix as bit lines of dark modules (bit j of a row is column j, bit i of a column is row i) with the
// cells a mask inverts beside them, so that each pattern is scored by word operations on the masked lines
// without building its matrix. W words hold one line.
template <int W>
struct Line {
  uint64_t w[W];
};

template <int W>
Line<W> ShiftDown(const Line<W>& x, int n) {  // bit k of the result is bit k + n of x; 0 < n < 64
  Line<W> r;
  for (int i = 0; i < W; ++i) {
    r.w[i] = x.w[i] >> n;
    if (i + 1 < W) r.w[i] |= x.w[i + 1] << (64 - n);
  }
  return r;
}

template <int W>
Line<W> ShiftUpOne(const Line<W>& x) {  // bit k of the result is bit k - 1 of x, 0 at k = 0
  Line<W> r;
  for (int i = W - 1; i >= 0; --i) {
    r.w[i] = x.w[i] << 1;
    if (i > 0) r.w[i] |= x.w[i - 1] >> 63;
  }
  return r;
}

template <int W>
int Count(const Line<W>& x) {
  int n = 0;
  for (int i = 0; i < W; ++i) n += std::popcount(x.w[i]);
  return n;
}

// Bits 0 .. n-1 set.
template <int W>
Line<W> LowBits(int n) {
  Line<W> r;
  for (int i = 0; i < W; ++i) {
    int k = n - 64 * i;
    r.w[i] = k >= 64 ? ~uint64_t{0} : k <= 0 ? 0 : (uint64_t{1} << k) - 1;
  }
  return r;
}

constexpr int kMaxQrSize = 177;
constexpr int kMaxWords = 3;

// Bit lines of the eight patterns, precomputed once for the largest symbol: rows[p][i] has bit j set where
// pattern p inverts (i, j); columns[p][j] has bit i set for the same cells.
struct MaskLines {
  uint64_t rows[8][kMaxQrSize][kMaxWords] = {};
  uint64_t columns[8][kMaxQrSize][kMaxWords] = {};
  MaskLines() {
    for (int p = 0; p < 8; ++p)
      for (int i = 0; i < kMaxQrSize; ++i)
        for (int j = 0; j < kMaxQrSize; ++j)
          if (MaskCondition(p, i, j)) {
            rows[p][i][j / 64] |= uint64_t{1} << (j % 64);
            columns[p][j][i / 64] |= uint64_t{1} << (i % 64);
          }
  }
};

const MaskLines& QrMaskLines() {
  static const MaskLines lines;
  return lines;
}

// Runs of five or more equal modules: each scores its length - 2, which is the number of four-bit windows
// of "equal to the next" inside it plus 2 for its start.
template <int W>
int LineRunPenalty(const Line<W>& x, const Line<W>& pairs) {
  Line<W> e, win;
  const Line<W> d = ShiftDown(x, 1);
  for (int i = 0; i < W; ++i) e.w[i] = ~(x.w[i] ^ d.w[i]) & pairs.w[i];
  const Line<W> e1 = ShiftDown(e, 1), e2 = ShiftDown(e, 2), e3 = ShiftDown(e, 3), before = ShiftUpOne(e);
  Line<W> starts;
  for (int i = 0; i < W; ++i) {
    win.w[i] = e.w[i] & e1.w[i] & e2.w[i] & e3.w[i];
    starts.w[i] = win.w[i] & ~before.w[i];
  }
  return Count(win) + 2 * Count(starts);
}

// Dark-light-dark-dark-dark-light-dark with a light module or the edge on each side. Bits past the symbol are 0.
template <int W>
int LineFinderCount(const Line<W>& x, const Line<W>& starts) {
  const Line<W> s1 = ShiftDown(x, 1), s2 = ShiftDown(x, 2), s3 = ShiftDown(x, 3), s4 = ShiftDown(x, 4),
                s5 = ShiftDown(x, 5), s6 = ShiftDown(x, 6), s7 = ShiftDown(x, 7), before = ShiftUpOne(x);
  Line<W> f;
  for (int i = 0; i < W; ++i)
    f.w[i] = x.w[i] & ~s1.w[i] & s2.w[i] & s3.w[i] & s4.w[i] & ~s5.w[i] & s6.w[i] & ~s7.w[i] & ~before.w[i] &
             starts.w[i];
  return Count(f);
}

template <int W>
class PackedQrMatrix {
 public:
  explicit PackedQrMatrix(const ModuleMatrix& m) : s_(m.Size()) {
    std::fill_n(darkRows_, s_, Line<W>{});
    std::fill_n(flipRows_, s_, Line<W>{});
    std::fill_n(darkColumns_, s_, Line<W>{});
    std::fill_n(flipColumns_, s_, Line<W>{});
    for (int r = 0; r < s_; ++r)
      for (int c = 0; c < s_; ++c) {
        const uint8_t code = m.At(r, c);
        if (IsDarkCell(code)) {
          darkRows_[r].w[c / 64] |= uint64_t{1} << (c % 64);
          darkColumns_[c].w[r / 64] |= uint64_t{1} << (r % 64);
        }
        if (!IsFunctionCell(code)) {
          flipRows_[r].w[c / 64] |= uint64_t{1} << (c % 64);
          flipColumns_[c].w[r / 64] |= uint64_t{1} << (r % 64);
        }
      }
  }

  // pattern -1: the matrix as it is.
  int Penalty(int pattern) const {
    const MaskLines& masks = QrMaskLines();
    const Line<W> pairs = LowBits<W>(s_ - 1), finderStarts = LowBits<W>(s_ - 6);
    int runs = 0, blocks = 0, finders = 0, dark = 0;
    Line<W> previous{};
    for (int r = 0; r < s_; ++r) {
      const Line<W> row = Masked(darkRows_[r], flipRows_[r], pattern < 0 ? nullptr : masks.rows[pattern][r]);
      runs += LineRunPenalty(row, pairs);
      finders += LineFinderCount(row, finderStarts);
      dark += Count(row);
      if (r > 0) {
        Line<W> v, h, b;
        for (int i = 0; i < W; ++i) v.w[i] = ~(previous.w[i] ^ row.w[i]);
        const Line<W> v1 = ShiftDown(v, 1), p1 = ShiftDown(previous, 1);
        for (int i = 0; i < W; ++i) {
          h.w[i] = ~(previous.w[i] ^ p1.w[i]);
          b.w[i] = v.w[i] & v1.w[i] & h.w[i] & pairs.w[i];
        }
        blocks += Count(b);
      }
      previous = row;
    }
    for (int c = 0; c < s_; ++c) {
      const Line<W> column =
          Masked(darkColumns_[c], flipColumns_[c], pattern < 0 ? nullptr : masks.columns[pattern][c]);
      runs += LineRunPenalty(column, pairs);
      finders += LineFinderCount(column, finderStarts);
    }
    const int q = dark * 100 / (s_ * s_);
    int d = std::abs(q - 50);
    if (d > 0 && d % 5 == 0) --d;
    return runs + 3 * blocks + 40 * finders + 10 * (d / 5);
  }

 private:
  static Line<W> Masked(const Line<W>& dark, const Line<W>& flip, const uint64_t* mask) {
    if (!mask) return dark;
    Line<W> r;
    for (int i = 0; i < W; ++i) r.w[i] = dark.w[i] ^ (flip.w[i] & mask[i]);
    return r;
  }

  int s_;
  // Fixed arrays, only the first s_ lines used: no allocation for each symbol.
  Line<W> darkRows_[64 * W], flipRows_[64 * W], darkColumns_[64 * W], flipColumns_[64 * W];
};

// pattern -1 scores the matrix unmasked; otherwise one pattern, or (choose) the best of the eight.
template <int W>
int ScorePacked(const ModuleMatrix& m, int pattern, bool choose) {
  const PackedQrMatrix<W> packed(m);
  if (!choose) return packed.Penalty(pattern);
  int best = 0, bestScore = 0;
  for (int p = 0; p < 8; ++p) {
    const int score = packed.Penalty(p);
    if (p == 0 || score < bestScore) {
      best = p;
      bestScore = score;
    }
  }
  return best;
}

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__POPCNT__)
// The scoring is mostly population counts: where the processor has the instruction, a copy with everything
// inlined uses it, the default build targets processors without it.
__attribute__((target("popcnt"), flatten)) int ScoreQrMatrixPopcnt(const ModuleMatrix& m, int pattern, bool choose) {
  if (m.Size() <= 64) return ScorePacked<1>(m, pattern, choose);
  if (m.Size() <= 128) return ScorePacked<2>(m, pattern, choose);
  return ScorePacked<3>(m, pattern, choose);
}
#define ZT_QR_POPCNT_COPY 1
#endif

int ScoreQrMatrix(const ModuleMatrix& m, int pattern, bool choose) {
#ifdef ZT_QR_POPCNT_COPY
  static const bool popcnt = __builtin_cpu_supports("popcnt");
  if (popcnt) return ScoreQrMatrixPopcnt(m, pattern, choose);
#endif
  if (m.Size() <= 64) return ScorePacked<1>(m, pattern, choose);
  if (m.Size() <= 128) return ScorePacked<2>(m, pattern, choose);
  return ScorePacked<3>(m, pattern, choose);
}

// What every symbol of a version shares, built once: its function patterns and the cells the codeword bits
// fill, in placement order, as indices into the row-major cells.
struct QrVersionLayout {
  ModuleMatrix functionPatterns;
  std::vector<uint16_t> order;
};

QrVersionLayout MakeQrLayout(int version);

const QrVersionLayout& QrLayout(int version) {
  static std::once_flag once[40];
  static QrVersionLayout layouts[40];
  std::call_once(once[version - 1], [version] { layouts[version - 1] = MakeQrLayout(version); });
  return layouts[version - 1];
}

}  // namespace

int QrLevelIndicator(int level) {
  static constexpr int kIndicators[4] = {1, 0, 3, 2};
  return kIndicators[level & 3];
}

int QrCountRange(int version) { return version >= 27 ? 2 : version >= 10 ? 1 : 0; }

int QrDataCapacity(int version, int level) { return QrRecord(version, level).DataCapacity(); }

std::vector<uint8_t> BuildQrDataCodewords(const QrText& data, int version, int level) {
  return EncodeQrData(data, QrCountRange(version), version, level).codewords;
}

QrPlan PlanQrSymbol(const QrText& data, int version, int level) {
  QrPlan plan;
  plan.level = level >= 0 && level <= 3 ? level : 0;
  if (version >= 1 && version <= 40) {
    DataBits d = EncodeQrData(data, QrCountRange(version), version, plan.level);
    plan.version = version;
    plan.dataCodewords = std::move(d.codewords);
    // A fixed version that cannot carry the data is reported like an automatic choice that finds none.
    plan.capacityCodewords = QrDataCapacity(version, plan.level);
    if (d.countOverflow || plan.dataCodewords.size() > static_cast<size_t>(plan.capacityCodewords)) {
      plan.tooLong = true;
      const int needed = static_cast<int>(plan.dataCodewords.size());
      plan.neededCodewords = needed > plan.capacityCodewords ? needed : -1;
    }
  } else {
    DataBits d = EncodeQrData(data, 0, 0, plan.level);
    int v = FirstFittingVersion(d.codewords.size(), plan.level);
    if (v >= 10 && v <= 26) {
      d = EncodeQrData(data, 1, 0, plan.level);
      v = FirstFittingVersion(d.codewords.size(), plan.level);
    }
    if (v >= 27) {
      d = EncodeQrData(data, 2, 0, plan.level);
      v = FirstFittingVersion(d.codewords.size(), plan.level);
    }
    plan.version = v;
    plan.dataCodewords = std::move(d.codewords);
    if (v == 0) {
      // Held to the largest symbol, counted as it would carry the data.
      plan.tooLong = true;
      plan.capacityCodewords = QrDataCapacity(40, plan.level);
      const DataBits largest = EncodeQrData(data, 2, 40, plan.level);
      const int needed = static_cast<int>(largest.codewords.size());
      plan.neededCodewords = !largest.countOverflow && needed > plan.capacityCodewords ? needed : -1;
    }
  }
  if (plan.tooLong) return plan;

  const BlockRecord& rec = QrRecord(plan.version, plan.level);
  for (bool high = true; plan.dataCodewords.size() < static_cast<size_t>(rec.DataCapacity()); high = !high)
    plan.dataCodewords.push_back(high ? 236 : 17);

  const int blocks = rec.blocks1 + rec.blocks2;
  const size_t ecPerBlock = static_cast<size_t>(rec.EcPerBlock());
  plan.codewords.resize(plan.dataCodewords.size() + blocks * ecPerBlock);
  std::copy(plan.dataCodewords.begin(), plan.dataCodewords.end(), plan.codewords.begin());
  size_t offset = 0;
  uint8_t* ec = plan.codewords.data() + plan.dataCodewords.size();
  for (int b = 0; b < blocks; ++b) {
    size_t k = static_cast<size_t>(b < rec.blocks1 ? rec.data1 : rec.data2);
    ComputeBlockEC({plan.dataCodewords.data() + offset, k}, {ec, ecPerBlock});
    ec += ecPerBlock;
    offset += k;
  }
  return plan;
}

ModuleMatrix BuildQrFunctionPatterns(int version) {
  const int s = 17 + 4 * version;
  ModuleMatrix m(s);
  PlaceFinderPattern(m, 0, 0);
  PlaceFinderPattern(m, 0, s - 7);
  PlaceFinderPattern(m, s - 7, 0);

  const AlignmentRecord& align = kAlignmentTable[version - 1];
  for (int a = 0; a < align.count; ++a)
    for (int b = 0; b < align.count; ++b) {
      int x = align.coords[a], y = align.coords[b];
      if (m.At(y, x) == kCellFunctionDark) continue;
      for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j) {
          bool dark = std::abs(i) == 2 || std::abs(j) == 2 || (i == 0 && j == 0);
          m.Set(y + i, x + j, dark ? kCellFunctionDark : kCellFunctionLight);
        }
    }

  for (int i = 0; i < 8; ++i) {
    m.Set(7, i, kCellFunctionLight);
    m.Set(7, s - 1 - i, kCellFunctionLight);
    m.Set(s - 8, i, kCellFunctionLight);
    m.Set(i, 7, kCellFunctionLight);
    m.Set(s - 1 - i, 7, kCellFunctionLight);
    m.Set(i, s - 8, kCellFunctionLight);
  }

  PlaceTimingRow(m, 6, 8, s - 9);
  PlaceTimingColumn(m, 6, 8, s - 9);

  for (int i = 0; i <= 8; ++i) {
    if (i == 6) continue;
    m.Set(i, 8, kCellFunctionLight);
    m.Set(8, i, kCellFunctionLight);
  }
  for (int i = s - 8; i < s; ++i) {
    m.Set(i, 8, kCellFunctionLight);
    m.Set(8, i, kCellFunctionLight);
  }

  if (version >= 7)
    for (int i = s - 11; i <= s - 9; ++i)
      for (int j = 0; j < 6; ++j) {
        m.Set(i, j, kCellFunctionLight);
        m.Set(j, i, kCellFunctionLight);
      }
  return m;
}

std::vector<uint8_t> InterleaveQrCodewords(const QrPlan& plan) {
  const BlockRecord& rec = QrRecord(plan.version, plan.level);
  const int blocks = rec.blocks1 + rec.blocks2;
  if (blocks == 1) return plan.codewords;
  std::vector<size_t> dataStart(blocks);
  size_t offset = 0;
  for (int b = 0; b < blocks; ++b) {
    dataStart[b] = offset;
    offset += static_cast<size_t>(b < rec.blocks1 ? rec.data1 : rec.data2);
  }
  const size_t ecStart = offset;
  const int n = rec.EcPerBlock();
  std::vector<uint8_t> out;
  out.reserve(plan.codewords.size());
  for (int j = 0; j < rec.data1; ++j)
    for (int b = 0; b < blocks; ++b) out.push_back(plan.codewords[dataStart[b] + j]);
  for (int b = rec.blocks1; b < blocks; ++b) out.push_back(plan.codewords[dataStart[b] + rec.data2 - 1]);
  for (int e = 0; e < n; ++e)
    for (int b = 0; b < blocks; ++b) out.push_back(plan.codewords[ecStart + static_cast<size_t>(b) * n + e]);
  return out;
}

bool PlaceQrCodewords(ModuleMatrix& base, const QrPlan& plan) {
  std::vector<bool> bits;
  for (uint8_t cw : InterleaveQrCodewords(plan))
    for (int k = 7; k >= 0; --k) bits.push_back((cw >> k) & 1);
  return PlaceBits(base, bits, true);
}

namespace {

QrVersionLayout MakeQrLayout(int version) {
  QrVersionLayout layout;
  layout.functionPatterns = BuildQrFunctionPatterns(version);
  // Placing every free cell with its own index as the bit finds the order the zigzag visits them in.
  ModuleMatrix probe = layout.functionPatterns;
  const int s = probe.Size();
  const uint8_t free = kCellUnset;
  for (int right = s - 1, upward = 1; right >= 1; right -= 2, upward = !upward) {
    if (right == 6) right = 5;
    for (int step = 0; step < s; ++step) {
      const int row = upward ? s - 1 - step : step;
      for (int col = right; col >= right - 1; --col)
        if (probe.At(row, col) == free) {
          probe.Set(row, col, kCellDataLight);
          layout.order.push_back(static_cast<uint16_t>(row * s + col));
        }
    }
  }
  return layout;
}

}  // namespace

ModuleMatrix ApplyQrMask(const ModuleMatrix& base, int pattern) {
  if (pattern < 0 || pattern > 7 || base.Size() > kMaxQrSize)
    return ApplyMaskCondition(base, [pattern](int i, int j) { return MaskCondition(pattern, i, j); });
  // The inversion of each cell code; function cells stay.
  static constexpr std::array<uint8_t, 256> kInverted = [] {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<uint8_t>(c);
    t[kCellDataLight] = kCellDataDark;
    t[kCellDataDark] = kCellDataLight;
    t[kCellUnset] = kCellUnsetInverted;
    t[kCellUnsetInverted] = kCellUnset;
    return t;
  }();
  const MaskLines& masks = QrMaskLines();
  ModuleMatrix masked = base;
  const int s = base.Size();
  for (int i = 0; i < s; ++i) {
    const uint64_t* line = masks.rows[pattern][i];
    uint8_t* cells = masked.Row(i);
    for (int j = 0; j < s; ++j)
      if ((line[j >> 6] >> (j & 63)) & 1) cells[j] = kInverted[cells[j]];
  }
  return masked;
}

int QrPenalty(const ModuleMatrix& m) { return ScoreQrMatrix(m, -1, false); }

int ChooseQrMask(const ModuleMatrix& placed) { return ScoreQrMatrix(placed, -1, true); }

void PlaceQrFormatInfo(ModuleMatrix& m, int level, int mask) {
  const int s = m.Size();
  const char* text = kQrFormatInfo[QrLevelIndicator(level) * 8 + (mask & 7)];
  auto code = [text](int k) { return text[14 - k] == '1' ? kCellFunctionDark : kCellFunctionLight; };
  for (int k = 0; k <= 5; ++k) m.Set(k, 8, code(k));
  m.Set(7, 8, code(6));
  m.Set(8, 8, code(7));
  m.Set(s - 8, 8, kCellFunctionDark);
  for (int k = 8; k <= 14; ++k) m.Set(s - 15 + k, 8, code(k));
  for (int c = 0; c <= 5; ++c) m.Set(8, c, code(14 - c));
  m.Set(8, 7, code(8));
  for (int c = 0; c < 8; ++c) m.Set(8, s - 8 + c, code(7 - c));
}

void PlaceQrVersionInfo(ModuleMatrix& m, int version) {
  if (version < 7) return;
  const int s = m.Size();
  const uint32_t v = kVersionInfo[version - 7];
  for (int k = 0; k < 18; ++k) {
    uint8_t code = (v >> k) & 1 ? kCellFunctionDark : kCellFunctionLight;
    m.Set(s - 11 + k % 3, k / 3, code);
    m.Set(k / 3, s - 11 + k % 3, code);
  }
}

ModuleMatrix BuildQrMatrix(const QrPlan& plan, int& mask) {
  const QrVersionLayout& layout = QrLayout(plan.version);
  ModuleMatrix base = layout.functionPatterns;
  const std::vector<uint8_t> text = InterleaveQrCodewords(plan);
  const size_t bits = std::min(text.size() * 8, layout.order.size());
  uint8_t* cells = base.Row(0);
  for (size_t k = 0; k < bits; ++k)
    cells[layout.order[k]] = (text[k >> 3] >> (7 - (k & 7))) & 1 ? kCellDataDark : kCellDataLight;
  if (mask == kQrMaskNone) return base;
  if (mask < 0 || mask > 7) mask = ChooseQrMask(base);
  ModuleMatrix masked = ApplyQrMask(base, mask);
  PlaceQrVersionInfo(masked, plan.version);
  PlaceQrFormatInfo(masked, plan.level, mask);
  return masked;
}

}  // namespace zt::qr
