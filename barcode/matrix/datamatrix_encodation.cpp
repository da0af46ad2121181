/*
 * Turns bytes into data codewords with a small state machine: each round of EncodeData writes an
 * FNC1, encodes in ASCII, plans a change of mode, or adds a character to the pending ones of the
 * current mode. LookAhead compares the estimated cost of the modes and is asked again at ASCII
 * steps and after a flush. Pending characters reach the codewords through Flush, which packs them
 * or falls back to ASCII. Once the data is used up, the size is chosen, an unlatch that the
 * symbol's end makes needless is dropped, and the rest is padded. Codewords and mode build up in
 * the object and are not reset, so an object serves one EncodeData call.
 */
#include "barcode/matrix/datamatrix_encodation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "barcode/matrix/datamatrix_tables.h"

namespace zt::datamatrix {
namespace {

constexpr unsigned char kPad = 129;
constexpr unsigned char kFnc1Codeword = 232;
constexpr unsigned char kUpperShift = 235;
constexpr unsigned char kUnlatch = 254;
constexpr unsigned char kEdifactUnlatch = 124;  // 011111 then two zero bits

constexpr bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool IsExtended(unsigned char c) { return c >= 128; }

// ASCII and Base 256 have no latch here and give 0; EncodeData calls Latch only for the other
// modes.
unsigned char LatchCodeword(int mode) {
  switch (mode) {
    case kC40: return 230;
    case kText: return 239;
    case kX12: return 238;
    case kEdifact: return 240;
  }
  return 0;
}

constexpr int X12Value(unsigned char c) {
  if (c == '\r') return 0;
  if (c == '*') return 1;
  if (c == '>') return 2;
  if (c == ' ') return 3;
  if (IsDigit(c)) return c - '0' + 4;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 14;
  return -1;
}

constexpr bool IsBasic(int mode, unsigned char c) {
  if (c == ' ' || IsDigit(c)) return true;
  if (mode == kC40) return c >= 'A' && c <= 'Z';
  return c >= 'a' && c <= 'z';
}

// The values of a character in C40, Text, X12 or EDIFACT; none when the mode cannot hold it.
int CharValues(int mode, unsigned char c, int out[2]) {
  if (IsExtended(c)) return 0;
  if (mode == kX12) {
    out[0] = X12Value(c);
    return out[0] < 0 ? 0 : 1;
  }
  if (mode == kEdifact) {
    // The low six bits are enough for codes 32 to 94: 'A' (65) becomes 1 and '.' (46) stays 46.
    out[0] = c & 0x3F;
    return c >= 32 && c <= 94 ? 1 : 0;
  }
  if (c == ' ') {
    out[0] = 3;
    return 1;
  }
  if (IsDigit(c)) {
    out[0] = c - '0' + 4;
    return 1;
  }
  const char first = mode == kC40 ? 'A' : 'a';
  if (c >= first && c < first + 26) {
    out[0] = c - first + 14;
    return 1;
  }
  if (c < 32) {
    out[0] = 0;
    out[1] = c;
  } else if (c >= 33 && c <= 47) {
    out[0] = 1;
    out[1] = c - 33;
  } else if (c >= 58 && c <= 64) {
    out[0] = 1;
    out[1] = c - 58 + 15;
  } else if (c >= 91 && c <= 95) {
    out[0] = 1;
    out[1] = c - 91 + 22;
  } else if (mode == kC40) {
    out[0] = 2;
    out[1] = c - 96;
  } else if (c == 96) {
    out[0] = 2;
    out[1] = 0;
  } else if (c >= 'A' && c <= 'Z') {
    out[0] = 2;
    out[1] = c - 'A' + 1;
  } else {
    out[0] = 2;
    out[1] = c - 123 + 27;
  }
  return 2;
}

bool CanHold(int mode, unsigned char c) {
  int v[2];
  return CharValues(mode, c, v) > 0;
}

// Look-ahead costs of one character in each mode; bytes 128-255 are weighed as their Upper Shift costs.
constexpr double C40TextCost(int mode, unsigned char c) {
  // Costs are in codewords. Three values share two codewords, so a value costs 2/3 and a shifted
  // character, with two values, 4/3.
  if (IsExtended(c)) return 8.0 / 3.0;
  return IsBasic(mode, c) ? 2.0 / 3.0 : 4.0 / 3.0;
}
constexpr double X12Cost(unsigned char c) {
  if (IsExtended(c)) return 13.0 / 3.0;
  return X12Value(c) >= 0 ? 2.0 / 3.0 : 10.0 / 3.0;
}
constexpr double EdifactCost(unsigned char c) {
  if (IsExtended(c)) return 17.0 / 4.0;
  return c >= 32 && c <= 94 ? 3.0 / 4.0 : 13.0 / 4.0;
}

// The costs of every byte, looked up rather than worked out at each step of each look-ahead.
struct LookAheadCosts {
  double c40[256] = {}, text[256] = {}, x12[256] = {}, edifact[256] = {};
  constexpr LookAheadCosts() {
    for (int i = 0; i < 256; ++i) {
      const auto c = static_cast<unsigned char>(i);
      c40[i] = C40TextCost(kC40, c);
      text[i] = C40TextCost(kText, c);
      x12[i] = X12Cost(c);
      edifact[i] = EdifactCost(c);
    }
  }
};
constexpr LookAheadCosts kCosts;

void AddLookAheadCost(double counts[kModeCount], unsigned char c) {
  if (IsDigit(c))
    counts[kAscii] += 0.5;
  else
    counts[kAscii] = std::ceil(counts[kAscii]) + (IsExtended(c) ? 2 : 1);
  counts[kC40] += kCosts.c40[c];
  counts[kText] += kCosts.text[c];
  counts[kX12] += kCosts.x12[c];
  counts[kEdifact] += kCosts.edifact[c];
  counts[kBase256] += 1;
}

// True when counts[mode] + margin is below (or, with orEqual, at most) every other count but `except`.
bool Beats(const double counts[kModeCount], int mode, double margin, bool orEqual, int except = -1) {
  for (int other = 0; other < kModeCount; ++other) {
    if (other == mode || other == except) continue;
    const double mine = counts[mode] + margin;
    if (orEqual ? mine > counts[other] : mine >= counts[other]) return false;
  }
  return true;
}

}  // namespace

int LeadingFunctionCodeword(int functionCode) {
  switch (functionCode) {
    case 1: return 232;
    case 2: return 236;
    case 3: return 237;
    case 4: return 234;
  }
  return 0;
}

static int FirstSize(int shape) { return shape == 0 ? 0 : kFirstRectangular; }
static int LastSize(int shape) { return shape == 0 ? kLargestSquare : kLargestRectangular; }

// Also answers the largest size when count does not fit, so a caller must compare count with
// LargestCapacity to notice.
int ChooseSize(int shape, int count) {
  for (int i = FirstSize(shape); i <= LastSize(shape); ++i)
    if (kSizes[i].dataCodewords >= count) return i;
  return LastSize(shape);
}

// For squares the size must hold more than count, so a full symbol counts as the next one with
// room: 3 codewords give the size of 5 and a remaining capacity of 2.
int ChooseTailSize(int shape, int count) {
  if (shape != 0) return ChooseSize(shape, count);
  for (int i = 0; i <= kLargestSquare; ++i)
    if (kSizes[i].dataCodewords > count) return i;
  return kLargestSquare;
}

int GetRemainingCapacity(int shape, int count) {
  return kSizes[ChooseTailSize(shape, count)].dataCodewords - count;
}

int LargestCapacity(int shape) { return kSizes[LastSize(shape)].dataCodewords; }

// Each count starts with the price of getting into that mode: 0 for the current one, about 1 for a
// latch from ASCII, and 1 more from another mode, which must unlatch first. A mode wins early only
// after four characters and by a clear margin; otherwise the rounded totals decide at the end of
// the data. For "ABCDEFGHIJ" from ASCII they are 10 for ASCII, 8 for C40 and X12, and 9 for
// EDIFACT; the tie leaves C40.
int LookAhead(size_t start, std::string_view data, int mode, int& examined) {
  double counts[kModeCount];
  if (mode == kAscii) {
    const double init[kModeCount] = {0, 1, 1, 1, 1, 1.25};
    std::copy(init, init + kModeCount, counts);
  } else {
    const double init[kModeCount] = {1, 2, 2, 2, 2, 2.25};
    std::copy(init, init + kModeCount, counts);
    counts[mode] = 0;
  }
  examined = 0;
  for (size_t p = start; p < data.size(); ++p) {
    AddLookAheadCost(counts, static_cast<unsigned char>(data[p]));
    examined = static_cast<int>(p - start + 1);
    if (examined < 4) continue;
    if (Beats(counts, kAscii, 1, true)) return kAscii;
    if (counts[kBase256] + 1 <= counts[kAscii] ||
        Beats(counts, kBase256, 1, false, kAscii))
      return kBase256;
    if (Beats(counts, kEdifact, 1, false)) return kEdifact;
    if (Beats(counts, kText, 1, false)) return kText;
    if (Beats(counts, kX12, 1, false)) return kX12;
    // X12 is left out because capitals, digits and spaces cost the same there, and such a tie
    // would keep C40 from winning early.
    if (Beats(counts, kC40, 1, false, kX12)) return kC40;
  }
  for (double& c : counts) c = std::ceil(c);
  if (Beats(counts, kAscii, 0, true)) return kAscii;
  if (Beats(counts, kBase256, 0, false)) return kBase256;
  if (Beats(counts, kEdifact, 0, false)) return kEdifact;
  if (Beats(counts, kText, 0, false)) return kText;
  if (Beats(counts, kX12, 0, false)) return kX12;
  return kC40;
}

void EncodeAscii(std::string_view chars, std::string& codewords) {
  for (size_t i = 0; i < chars.size(); ++i) {
    const auto c = static_cast<unsigned char>(chars[i]);
    if (i + 1 < chars.size() && IsDigit(c) && IsDigit(static_cast<unsigned char>(chars[i + 1]))) {
      // A pair becomes 130 plus its number, so "12" gives 142.
      codewords += static_cast<char>(130 + (c - '0') * 10 + (chars[i + 1] - '0'));
      ++i;
    } else if (IsExtended(c)) {
      codewords += static_cast<char>(kUpperShift);
      codewords += static_cast<char>(c - 127);
    } else {
      codewords += static_cast<char>(c + 1);
    }
  }
}

void DataMatrixEncodation::EnterAsciiForFnc1() {
  if (mode_ == kAscii) return;
  // A planned latch has put nothing into the codewords yet, so dropping the plan is enough and no
  // unlatch is due.
  if (latchPending_) {
    latchPending_ = false;
    mode_ = kAscii;
    return;
  }
  LeaveForAscii();
}

std::string DataMatrixEncodation::EncodeData(std::string_view data, bool eci, const std::vector<size_t>& fnc1Before) {
  // Letters beyond ISO 8859-1 come as UTF-8 bytes and go under ECI 000026 (codeword 241, then 26 + 1).
  size_t nextFnc1 = 0;
  // Compares only the next entry, so positions must ascend. A repeated position gives one FNC1 for
  // each entry, as the loop tests the same i again.
  auto fnc1At = [&](size_t i) { return nextFnc1 < fnc1Before.size() && fnc1Before[nextFnc1] == i; };
  // No character takes less than half a codeword: longer data cannot fit, whatever the modes.
  if (data.size() > 2 * static_cast<size_t>(LargestCapacity(shape_))) {
    tooLong_ = true;
    size_ = ChooseSize(shape_, LargestCapacity(shape_) + 1);
    return {};
  }
  if (const int fn = LeadingFunctionCodeword(functionCode_)) cw_ += static_cast<char>(fn);
  if (eci) cw_ += "\xF1\x1B";
  size_t i = 0;
  while (i < data.size()) {
    if (fnc1At(i)) {
      EnterAsciiForFnc1();
      cw_ += static_cast<char>(kFnc1Codeword);
      ++nextFnc1;
      continue;
    }
    const auto c = static_cast<unsigned char>(data[i]);
    if (mode_ == kAscii) {
      // Two digits with an FNC1 between them must not be joined, or there would be no place left
      // for it.
      if (i + 1 < data.size() && IsDigit(c) && IsDigit(static_cast<unsigned char>(data[i + 1])) && !fnc1At(i + 1)) {
        EncodeAscii(data.substr(i, 2), cw_);
        i += 2;
        continue;
      }
      const int next = LookAhead(i, data, kAscii, lookAheadLength_);
      // No Base 256 field is written: data that would suit it stays in ASCII.
      if (next != kAscii && next != kBase256) {
        // The latch is only planned here; the next round writes it and encodes the same character,
        // as i has not moved.
        mode_ = next;
        latchPending_ = true;
        continue;
      }
      EncodeAscii(data.substr(i, 1), cw_);
      ++i;
      continue;
    }
    if (latchPending_) Latch();
    // check_ is set by Flush and cleared by Latch or by a character left pending, so the mode is
    // reconsidered only with nothing pending. That is why the unlatch below loses no characters.
    if (check_[mode_]) {
      int next = LookAhead(i, data, mode_, lookAheadLength_);
      if (next == kBase256) next = kAscii;
      if (next != mode_) {
        WriteUnlatch();
        mode_ = next;
        latchPending_ = true;
        continue;
      }
    }
    if (!CanHold(mode_, c)) {
      // A character the mode cannot hold ends the mode and is written in ASCII.
      LeaveForAscii();
      EncodeAscii(data.substr(i, 1), cw_);
      ++i;
      continue;
    }
    AddPending(c);
    const int unit = mode_ == kEdifact ? 4 : 3;
    // An FNC1 after the last byte ends the data, not the byte.
    const bool last = i + 1 == data.size() && !fnc1At(i + 1);
    // A whole unit is packed at once. An incomplete one waits, unless the data ends or as many
    // characters are pending as the last look-ahead examined; then it falls back to ASCII.
    if (values_ > 0 && values_ % unit == 0)
      Flush(last ? 3 : 0);
    else if (last)
      Flush(1);
    else if (static_cast<int>(pending_.size()) >= lookAheadLength_)
      Flush(2);
    else
      check_[mode_] = false;
    ++i;
  }
  while (fnc1At(data.size())) {
    EnterAsciiForFnc1();
    cw_ += static_cast<char>(kFnc1Codeword);
    ++nextFnc1;
  }
  const int count = static_cast<int>(cw_.size());
  needed_ = count;
  tooLong_ = count > LargestCapacity(shape_);
  size_ = ChooseSize(shape_, count);
  if (!tooLong_) {
    ImplicitUnlatchAtSymbolEnd();
    // Dropping an unlatch can shorten the codewords enough for a smaller size, so the size is
    // chosen again before padding.
    size_ = ChooseSize(shape_, static_cast<int>(cw_.size()));
    Pad();
  }
  return cw_;
}

void DataMatrixEncodation::Latch() {
  cw_ += static_cast<char>(LatchCodeword(mode_));
  // Remembering the position, not the byte, lets LeaveForAscii tell a bare latch from packed data
  // that happens to end in the same value, such as 230.
  latchEnd_ = cw_.size();
  latchPending_ = false;
  check_[mode_] = false;
}

void DataMatrixEncodation::WriteUnlatch() {
  if (mode_ == kEdifact) {
    lastEdifactUnlatch_ = cw_.size();
    cw_ += static_cast<char>(kEdifactUnlatch);
  } else {
    lastUnlatch_ = cw_.size();
    cw_ += static_cast<char>(kUnlatch);
  }
  latchEnd_ = std::string::npos;
}

// The pending characters go out in ASCII; a latch with nothing after it is taken back instead of
// being followed by an unlatch.
void DataMatrixEncodation::LeaveForAscii() {
  if (latchEnd_ == cw_.size()) {
    cw_.pop_back();
    latchEnd_ = std::string::npos;
  } else {
    WriteUnlatch();
  }
  EncodeAscii(pending_, cw_);
  pending_.clear();
  values_ = 0;
  mode_ = kAscii;
}

void DataMatrixEncodation::AddPending(unsigned char c) {
  int v[2];
  values_ += CharValues(mode_, c, v);
  pending_ += static_cast<char>(c);
}

void DataMatrixEncodation::PackPending(bool padTriple) {
  std::vector<int>& values = packValues_;
  values.clear();
  for (char ch : pending_) {
    int v[2];
    const int n = CharValues(mode_, static_cast<unsigned char>(ch), v);
    values.insert(values.end(), v, v + n);
  }
  if (mode_ == kEdifact) {
    for (size_t q = 0; q + 4 <= values.size(); q += 4) {
      // "A.B." has the values 1, 46, 2, 46, whose 24 bits split into 6, 224, 174.
      const int bits = values[q] << 18 | values[q + 1] << 12 | values[q + 2] << 6 | values[q + 3];
      cw_ += static_cast<char>(bits >> 16);
      cw_ += static_cast<char>((bits >> 8) & 0xFF);
      cw_ += static_cast<char>(bits & 0xFF);
    }
    return;
  }
  if (padTriple)
    while (values.size() % 3 != 0) values.push_back(0);  // Shift 1 as filler
  for (size_t t = 0; t + 3 <= values.size(); t += 3) {
    // "ABC" is 14, 15, 16, which gives 23017, or 89 and 233. The largest result, from three values
    // of 39, is 64000 with a high byte of 250, so a triple cannot begin with the unlatch 254.
    const int v = 1600 * values[t] + 40 * values[t + 1] + values[t + 2] + 1;
    cw_ += static_cast<char>(v >> 8);
    cw_ += static_cast<char>(v & 0xFF);
  }
}

// Variant 0 packs whole units inside the data, 1 ends the data with an incomplete unit, 2 falls
// back to ASCII inside the data, and 3 ends the data on a whole unit. The two endings try the
// shortcut first.
void DataMatrixEncodation::Flush(int variant) {
  // LeaveForAscii changes mode_, yet check_ must be set for the mode that was flushed.
  const int mode = mode_;
  if (variant == 0) {
    PackPending(false);
  } else if (variant == 2) {
    LeaveForAscii();
  } else if (!EndOfDataShortcut()) {
    if (variant == 1) {
      LeaveForAscii();
    } else {
      PackPending(false);
      WriteUnlatch();
    }
  }
  pending_.clear();
  values_ = 0;
  check_[mode] = true;
}

// The short endings that fill the last codewords of the symbol exactly, leaving the mode implicitly.
bool DataMatrixEncodation::EndOfDataShortcut() {
  const int remaining = GetRemainingCapacity(shape_, static_cast<int>(cw_.size()));
  if (remaining == 2 && (mode_ == kC40 || mode_ == kText)) {
    if (values_ == 2 || values_ == 3) {
      PackPending(true);
      return true;
    }
    if (values_ == 1) {
      // One value cannot make a triple, but the unlatch and the character in ASCII fill the two
      // codewords.
      WriteUnlatch();
      EncodeAscii(pending_, cw_);
      return true;
    }
  }
  if ((remaining == 2 && mode_ == kEdifact && pending_.size() == 2) || (remaining == 1 && pending_.size() == 1)) {
    // Written one by one because EncodeAscii would join two digits and leave a codeword unfilled.
    for (char ch : pending_) cw_ += static_cast<char>(static_cast<unsigned char>(ch) + 1);
    return true;
  }
  return false;
}

// A reader goes back to ASCII by itself when fewer codewords are left than a C40 triple (2) or an
// EDIFACT quadruple (3) needs, so an unlatch there would be read as an ASCII character: leave it out.
void DataMatrixEncodation::ImplicitUnlatchAtSymbolEnd() {
  const size_t capacity = static_cast<size_t>(kSizes[size_].dataCodewords);
  // Counts the codewords from the unlatch to the symbol's end. In "C:;;BACD" it stands at index 7
  // of 8, so it goes and a pad takes its place.
  if (lastEdifactUnlatch_ != std::string::npos && capacity - lastEdifactUnlatch_ <= 2) {
    cw_.erase(lastEdifactUnlatch_, 1);
    // The erased codeword came earlier, so the later position moves down by one.
    if (lastUnlatch_ != std::string::npos && lastUnlatch_ > lastEdifactUnlatch_) --lastUnlatch_;
  }
  if (lastUnlatch_ != std::string::npos && capacity - lastUnlatch_ <= 1 && lastUnlatch_ + 1 == cw_.size())
    cw_.erase(lastUnlatch_, 1);
}

void DataMatrixEncodation::Pad() {
  const size_t capacity = static_cast<size_t>(kSizes[size_].dataCodewords);
  // The first pad is the plain 129 that marks the end of the data; the later ones vary with their
  // 1-based position and stay within 1 to 254.
  if (cw_.size() < capacity) cw_ += static_cast<char>(kPad);
  while (cw_.size() < capacity) {
    const int position = static_cast<int>(cw_.size()) + 1;
    int value = kPad + (149 * position) % 253 + 1;
    if (value > 254) value -= 254;
    cw_ += static_cast<char>(value);
  }
}

}  // namespace zt::datamatrix
