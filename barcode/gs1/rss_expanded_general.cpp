// The general-purpose data field of DataBar Expanded: numeric, alphanumeric and ISO/IEC 646 modes with
// latches, padded to whole 12-bit symbol characters.
#include "barcode/gs1/rss_expanded.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A code of a mode: its value in `bits` bits; no bits where the mode has no code for the character.
struct Code {
  int32_t value = 0;
  int32_t bits = 0;
  explicit operator bool() const { return bits > 0; }
};

// Value of a numeric pair member: a digit, or FNC1 counting 10; -1 otherwise.
int32_t PairMemberValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c == CRSS14ExpandedEncoder::kFnc1) return 10;
  return -1;
}

// The 7-bit code of a numeric pair: 11 x first + second + 8; none for two FNC1 or any other character.
Code NumericPairCode(char first, char second) {
  const int32_t a = PairMemberValue(first), b = PairMemberValue(second);
  if (a < 0 || b < 0 || (a == 10 && b == 10)) return {};
  return {11 * a + b + 8, 7};
}

constexpr Code kToAlpha{0, 4};     // "0000"
constexpr Code kToNumeric{0, 3};   // "000"
constexpr Code kAlphaIso{4, 5};    // "00100": alphanumeric <-> ISO/IEC 646, and the padding pattern
constexpr Code kFnc1Code{15, 5};   // "01111": FNC1 in alphanumeric and ISO/IEC 646 modes; numeric mode follows

Code AlphanumericCode(char c) {
  if (IsDigit(c)) return {c - '0' + 5, 5};
  if (c >= 'A' && c <= 'Z') return {c - 'A' + 32, 6};
  if (c == CRSS14ExpandedEncoder::kFnc1) return kFnc1Code;
  static const char kPunct[] = "*,-./";
  for (int32_t i = 0; kPunct[i]; ++i)
    if (c == kPunct[i]) return {58 + i, 6};
  return {};
}

Code Iso646Code(char c) {
  if (IsDigit(c)) return {c - '0' + 5, 5};
  if (c >= 'A' && c <= 'Z') return {c - 'A' + 64, 7};
  if (c >= 'a' && c <= 'z') return {c - 'a' + 90, 7};
  if (c == CRSS14ExpandedEncoder::kFnc1) return kFnc1Code;
  // "{" and "}" carry the codes of the standard's "(" and ")", which cannot be typed in bracketed data.
  static const char kPunct[] = "!\"%&'{}*+,-./:;<=>?_ ";
  for (int32_t i = 0; kPunct[i]; ++i)
    if (c == kPunct[i]) return {232 + i, 8};
  return {};
}

void Append(ExpandedBits& bits, Code code) { bits.Append(static_cast<uint32_t>(code.value), code.bits); }

std::string BitsOf(Code code) {
  ExpandedBits bits;
  Append(bits, code);
  return bits.ToString();
}

bool AllDigits(const std::string& text, size_t from, size_t count) {
  if (from + count > text.size()) return false;
  for (size_t i = from; i < from + count; ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

const std::string kModeNames[] = {"Numeric", "Alpha", "ISO646", ""};

}  // namespace

const std::string& CRSS14ExpandedEncoder::GetEncodationMode() const {
  return kModeNames[static_cast<int32_t>(m_encodationMode)];
}

std::string CRSS14ExpandedEncoder::GetNumericPairBits(const std::string& pair) {
  if (pair.size() != 2) return {};
  return BitsOf(NumericPairCode(pair[0], pair[1]));
}

std::string CRSS14ExpandedEncoder::GetAlphanumericBits(char c) { return BitsOf(AlphanumericCode(c)); }

std::string CRSS14ExpandedEncoder::GetISO646Bits(char c) { return BitsOf(Iso646Code(c)); }

bool CRSS14ExpandedEncoder::IsNumericPair(size_t pos, const std::string& text) {
  if (pos + 1 >= text.size()) return false;
  return static_cast<bool>(NumericPairCode(text[pos], text[pos + 1]));
}

bool CRSS14ExpandedEncoder::IsISO646ToNumericLatch(size_t pos, const std::string& text) {
  return text.size() - pos >= 6 && AllDigits(text, pos, 4);
}

bool CRSS14ExpandedEncoder::IsISO646ToAlphanumericLatch(size_t pos, const std::string& text) {
  if (text.size() - pos < 7) return false;
  for (size_t i = pos; i < pos + 6; ++i)
    if (!AlphanumericCode(text[i])) return false;
  return true;
}

// The final digit's choice reads the count of bits before it, the leading bits included.
void CRSS14ExpandedEncoder::EncodeNumericRun(size_t& pos, const std::string& text) {
  ExpandedBits& bits = m_generalBits;
  const int32_t before = static_cast<int32_t>(m_leadingBits.size());
  while (pos < text.size()) {
    if (pos + 1 < text.size())
      if (const Code pair = NumericPairCode(text[pos], text[pos + 1])) {
        Append(bits, pair);
        pos += 2;
        continue;
      }
    if (text.size() - pos >= 2 || !IsDigit(text[pos])) {
      Append(bits, kToAlpha);
      m_encodationMode = Mode::alpha;
      return;
    }
    const int32_t r = 12 - (before + static_cast<int32_t>(bits.size())) % 12;
    if (r >= 4 && r <= 6)
      Append(bits, {text[pos] - '0' + 1, 4});
    else
      Append(bits, NumericPairCode(text[pos], kFnc1));
    ++pos;
    return;
  }
}

void CRSS14ExpandedEncoder::EncodeAlphanumericRun(size_t& pos, const std::string& text) {
  ExpandedBits& bits = m_generalBits;
  while (pos < text.size()) {
    const char c = text[pos];
    const Code code = AlphanumericCode(c);
    if (c == kFnc1) {
      Append(bits, code);
      ++pos;
      m_encodationMode = Mode::numeric;
      return;
    }
    if (code) {
      Append(bits, code);
      ++pos;
    } else if (Iso646Code(c)) {
      Append(bits, kAlphaIso);
      m_encodationMode = Mode::iso646;
      return;
    } else {
      ++pos;  // no code in any mode (a stray ")"): dropped
      continue;
    }
    const size_t left = text.size() - pos;
    if ((left >= 7 && AllDigits(text, pos, 6)) || (left == 5 && AllDigits(text, pos, 4))) {
      Append(bits, kToNumeric);
      m_encodationMode = Mode::numeric;
      return;
    }
  }
}

void CRSS14ExpandedEncoder::EncodeISO646Run(size_t& pos, const std::string& text) {
  ExpandedBits& bits = m_generalBits;
  while (pos < text.size()) {
    const char c = text[pos++];
    const Code code = Iso646Code(c);
    if (!code) continue;  // no code in any mode: dropped
    Append(bits, code);
    if (c == kFnc1) {
      m_encodationMode = Mode::numeric;
      return;
    }
    if (IsISO646ToNumericLatch(pos, text)) {
      Append(bits, kToNumeric);
      m_encodationMode = Mode::numeric;
      return;
    }
    if (IsISO646ToAlphanumericLatch(pos, text)) {
      Append(bits, kAlphaIso);
      m_encodationMode = Mode::alpha;
      return;
    }
  }
}

void CRSS14ExpandedEncoder::PadGeneralPurposeField() {
  ExpandedBits& bits = m_generalBits;
  const int32_t n = static_cast<int32_t>(m_leadingBits.size() + bits.size());
  if (n % 12 == 0) return;
  int32_t r = 12 - n % 12;
  if (m_encodationMode == Mode::numeric) {
    if (r >= 4) {
      Append(bits, kToAlpha);
      r -= 4;
    } else if (r == 3) {
      Append(bits, kToNumeric);
      r = 0;
    } else {
      bits.AppendZeros(static_cast<size_t>(r));
      r = 0;
    }
    m_encodationMode = Mode::alpha;
  }
  for (; r >= 5; r -= 5) Append(bits, kAlphaIso);
  // The first r bits of the padding pattern.
  Append(bits, {kAlphaIso.value >> (kAlphaIso.bits - r), r});
}

void CRSS14ExpandedEncoder::EncodeGeneralPurposeField(const std::string& text) {
  m_encodationMode = Mode::numeric;
  m_generalBits.clear();
  size_t pos = 0;
  while (pos < text.size()) {
    if (m_encodationMode == Mode::numeric)
      EncodeNumericRun(pos, text);
    else if (m_encodationMode == Mode::alpha)
      EncodeAlphanumericRun(pos, text);
    else
      EncodeISO646Run(pos, text);
  }
  PadGeneralPurposeField();
}

std::string CRSS14ExpandedEncoder::EncodeGeneralPurposeData(const std::string& text) {
  EncodeGeneralPurposeField(text);
  return m_generalBits.ToString();
}
