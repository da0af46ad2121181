#include "barcode/matrix/qr_symbol.h"

#include <algorithm>
#include <cstdlib>

#include "barcode/matrix/qr_reed_solomon.h"
#include "barcode/matrix/qr_tables.h"

namespace zt::qr {
namespace {

struct DataBits {
  std::vector<uint8_t> codewords;
  bool countOverflow = false;  // a segment has more characters than its count indicator can say
};

// capacityVersion 0: the terminator fits the first version whose capacity holds the bits.
DataBits EncodeQrData(std::string_view data, int range, int capacityVersion, int level) {
  BitStream bits;
  DataBits out;
  for (const Segment& segment : SplitSegments(data)) {
    int mode = static_cast<int>(segment.mode);
    ModeHeader header{1u << mode, 4, kCharCountBits[mode][range]};
    if (SegmentCharCount(segment) >= (1 << header.countBits)) out.countOverflow = true;
    AppendSegment(bits, segment, header);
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

int RunPenalty(const ModuleMatrix& m, bool alongRows) {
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

bool FinderLike(const ModuleMatrix& m, int line, int start, bool alongRows) {
  static constexpr bool kPattern[7] = {true, false, true, true, true, false, true};
  const int s = m.Size();
  auto dark = [&](int k) { return alongRows ? m.IsDark(line, k) : m.IsDark(k, line); };
  for (int k = 0; k < 7; ++k)
    if (dark(start + k) != kPattern[k]) return false;
  bool lightBefore = start == 0 || !dark(start - 1);
  bool lightAfter = start + 7 >= s || !dark(start + 7);
  return lightBefore && lightAfter;
}

}  // namespace

int QrLevelIndicator(int level) {
  static constexpr int kIndicators[4] = {1, 0, 3, 2};
  return kIndicators[level & 3];
}

int QrCountRange(int version) { return version >= 27 ? 2 : version >= 10 ? 1 : 0; }

int QrDataCapacity(int version, int level) { return QrRecord(version, level).DataCapacity(); }

std::vector<uint8_t> BuildQrDataCodewords(std::string_view data, int version, int level) {
  return EncodeQrData(data, QrCountRange(version), version, level).codewords;
}

QrPlan PlanQrSymbol(std::string_view data, int version, int level) {
  QrPlan plan;
  plan.level = level >= 0 && level <= 3 ? level : 0;
  if (version >= 1 && version <= 40) {
    DataBits d = EncodeQrData(data, QrCountRange(version), version, plan.level);
    plan.version = version;
    plan.dataCodewords = std::move(d.codewords);
    // A fixed version that cannot carry the data is reported like an automatic choice that finds none.
    if (d.countOverflow || plan.dataCodewords.size() > static_cast<size_t>(QrDataCapacity(version, plan.level)))
      plan.tooLong = true;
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
    if (v == 0) plan.tooLong = true;
  }
  if (plan.tooLong) return plan;

  const BlockRecord& rec = QrRecord(plan.version, plan.level);
  for (bool high = true; plan.dataCodewords.size() < static_cast<size_t>(rec.DataCapacity()); high = !high)
    plan.dataCodewords.push_back(high ? 236 : 17);

  plan.codewords = plan.dataCodewords;
  const int blocks = rec.blocks1 + rec.blocks2;
  size_t offset = 0;
  for (int b = 0; b < blocks; ++b) {
    size_t k = static_cast<size_t>(b < rec.blocks1 ? rec.data1 : rec.data2);
    std::span<const uint8_t> block(plan.dataCodewords.data() + offset, k);
    std::vector<uint8_t> ec = ComputeBlockEC(block, rec.EcPerBlock());
    plan.codewords.insert(plan.codewords.end(), ec.begin(), ec.end());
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

ModuleMatrix ApplyQrMask(const ModuleMatrix& base, int pattern) {
  return ApplyMaskCondition(base, [pattern](int i, int j) { return MaskCondition(pattern, i, j); });
}

int QrPenalty(const ModuleMatrix& m) {
  const int s = m.Size();
  int penalty = RunPenalty(m, true) + RunPenalty(m, false);
  for (int r = 0; r + 1 < s; ++r)
    for (int c = 0; c + 1 < s; ++c) {
      bool d = m.IsDark(r, c);
      if (m.IsDark(r, c + 1) == d && m.IsDark(r + 1, c) == d && m.IsDark(r + 1, c + 1) == d) penalty += 3;
    }
  for (int line = 0; line < s; ++line)
    for (int k = 0; k + 7 <= s; ++k) {
      if (FinderLike(m, line, k, true)) penalty += 40;
      if (FinderLike(m, line, k, false)) penalty += 40;
    }
  int dark = 0;
  for (int r = 0; r < s; ++r)
    for (int c = 0; c < s; ++c) dark += m.IsDark(r, c);
  int q = dark * 100 / (s * s);
  int d = std::abs(q - 50);
  if (d > 0 && d % 5 == 0) --d;
  return penalty + 10 * (d / 5);
}

int ChooseQrMask(const ModuleMatrix& placed) {
  int best = 0, bestScore = 0;
  for (int p = 0; p < 8; ++p) {
    int score = QrPenalty(ApplyQrMask(placed, p));
    if (p == 0 || score < bestScore) {
      best = p;
      bestScore = score;
    }
  }
  return best;
}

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
  ModuleMatrix base = BuildQrFunctionPatterns(plan.version);
  PlaceQrCodewords(base, plan);
  if (mask == kQrMaskNone) return base;
  if (mask < 0 || mask > 7) mask = ChooseQrMask(base);
  ModuleMatrix masked = ApplyQrMask(base, mask);
  PlaceQrVersionInfo(masked, plan.version);
  PlaceQrFormatInfo(masked, plan.level, mask);
  return masked;
}

}  // namespace zt::qr
