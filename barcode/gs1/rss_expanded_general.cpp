// The general-purpose data field of DataBar Expanded: numeric, alphanumeric and ISO/IEC 646 modes with
// latches, padded to whole 12-bit symbol characters.
#include <array>

#include "barcode/gs1/rss_expanded.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Value of a numeric pair member: a digit, or FNC1 counting 10; -1 otherwise.
int32_t PairMemberValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c == CRSS14ExpandedEncoder::kFnc1) return 10;
  return -1;
}

const char kToAlpha[] = "0000";
const char kToNumeric[] = "000";
const char kAlphaIso[] = "00100";  // alphanumeric <-> ISO/IEC 646, and the padding pattern
const char kFnc1Code[] = "01111";  // FNC1 in alphanumeric and ISO/IEC 646 modes; numeric mode follows it

// The 7-bit codes of the numeric pairs, built once: entry i is i in 7 bits (entries 0 to 7 unused).
const std::array<std::string, 128>& NumericPairTable() {
  static const std::array<std::string, 128> table = [] {
    std::array<std::string, 128> t;
    for (int32_t i = 8; i < 128; ++i)
      for (int32_t b = 6; b >= 0; --b) t[i] += ((i >> b) & 1) ? '1' : '0';
    return t;
  }();
  return table;
}

bool AllDigits(const std::string& text, size_t from, size_t count) {
  if (from + count > text.size()) return false;
  for (size_t i = from; i < from + count; ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

}  // namespace

std::string CRSS14ExpandedEncoder::GetNumericPairBits(const std::string& pair) {
  if (pair.size() != 2) return {};
  const int32_t a = PairMemberValue(pair[0]), b = PairMemberValue(pair[1]);
  if (a < 0 || b < 0 || (a == 10 && b == 10)) return {};
  return NumericPairTable()[11 * a + b + 8];
}

std::string CRSS14ExpandedEncoder::GetAlphanumericBits(char c) {
  if (IsDigit(c)) return Bits(c - '0' + 5, 5);
  if (c >= 'A' && c <= 'Z') return Bits(c - 'A' + 32, 6);
  if (c == kFnc1) return kFnc1Code;
  static const char kPunct[] = "*,-./";
  for (int32_t i = 0; kPunct[i]; ++i)
    if (c == kPunct[i]) return Bits(58 + i, 6);
  return {};
}

std::string CRSS14ExpandedEncoder::GetISO646Bits(char c) {
  if (IsDigit(c)) return Bits(c - '0' + 5, 5);
  if (c >= 'A' && c <= 'Z') return Bits(c - 'A' + 64, 7);
  if (c >= 'a' && c <= 'z') return Bits(c - 'a' + 90, 7);
  if (c == kFnc1) return kFnc1Code;
  // "{" and "}" carry the codes of the standard's "(" and ")", which cannot be typed in bracketed data.
  static const char kPunct[] = "!\"%&'{}*+,-./:;<=>?_ ";
  for (int32_t i = 0; kPunct[i]; ++i)
    if (c == kPunct[i]) return Bits(232 + i, 8);
  return {};
}

bool CRSS14ExpandedEncoder::IsNumericPair(size_t pos, const std::string& text) {
  if (pos + 1 >= text.size()) return false;
  return !GetNumericPairBits(text.substr(pos, 2)).empty();
}

bool CRSS14ExpandedEncoder::IsISO646ToNumericLatch(size_t pos, const std::string& text) {
  return text.size() - pos >= 6 && AllDigits(text, pos, 4);
}

bool CRSS14ExpandedEncoder::IsISO646ToAlphanumericLatch(size_t pos, const std::string& text) {
  if (text.size() - pos < 7) return false;
  for (size_t i = pos; i < pos + 6; ++i)
    if (GetAlphanumericBits(text[i]).empty()) return false;
  return true;
}

int32_t CRSS14ExpandedEncoder::CurrentBitCount(const std::string& runBits) const {
  return static_cast<int32_t>(m_strLeadingBits.size() + m_strGeneralBits.size() + runBits.size());
}

std::string CRSS14ExpandedEncoder::EncodeNumeric(size_t& pos, const std::string& text) {
  std::string bits;
  while (pos < text.size()) {
    if (IsNumericPair(pos, text)) {
      bits += GetNumericPairBits(text.substr(pos, 2));
      pos += 2;
      continue;
    }
    if (text.size() - pos >= 2 || !IsDigit(text[pos])) {
      bits += kToAlpha;
      m_strEncodationMode = "Alpha";
      return bits;
    }
    const int32_t r = 12 - CurrentBitCount(bits) % 12;
    if (r >= 4 && r <= 6)
      bits += Bits(text[pos] - '0' + 1, 4);
    else
      bits += GetNumericPairBits(std::string{text[pos], kFnc1});
    ++pos;
    return bits;
  }
  return bits;
}

std::string CRSS14ExpandedEncoder::EncodeAlphanumeric(size_t& pos, const std::string& text) {
  std::string bits;
  while (pos < text.size()) {
    const char c = text[pos];
    const std::string code = GetAlphanumericBits(c);
    if (c == kFnc1) {
      bits += code;
      ++pos;
      m_strEncodationMode = "Numeric";
      return bits;
    }
    if (!code.empty()) {
      bits += code;
      ++pos;
    } else if (!GetISO646Bits(c).empty()) {
      bits += kAlphaIso;
      m_strEncodationMode = "ISO646";
      return bits;
    } else {
      ++pos;  // no code in any mode (a stray ")"): dropped
      continue;
    }
    const size_t left = text.size() - pos;
    if ((left >= 7 && AllDigits(text, pos, 6)) || (left == 5 && AllDigits(text, pos, 4))) {
      bits += kToNumeric;
      m_strEncodationMode = "Numeric";
      return bits;
    }
  }
  return bits;
}

std::string CRSS14ExpandedEncoder::EncodeISO646(size_t& pos, const std::string& text) {
  std::string bits;
  while (pos < text.size()) {
    const char c = text[pos++];
    const std::string code = GetISO646Bits(c);
    if (code.empty()) continue;  // no code in any mode: dropped
    bits += code;
    if (c == kFnc1) {
      m_strEncodationMode = "Numeric";
      return bits;
    }
    if (IsISO646ToNumericLatch(pos, text)) {
      bits += kToNumeric;
      m_strEncodationMode = "Numeric";
      return bits;
    }
    if (IsISO646ToAlphanumericLatch(pos, text)) {
      bits += kAlphaIso;
      m_strEncodationMode = "Alpha";
      return bits;
    }
  }
  return bits;
}

std::string CRSS14ExpandedEncoder::PadGeneralPurposeBits(std::string bits) {
  const int32_t n = static_cast<int32_t>(m_strLeadingBits.size() + bits.size());
  if (n % 12 == 0) return bits;
  int32_t r = 12 - n % 12;
  if (m_strEncodationMode == "Numeric") {
    if (r >= 4) {
      bits += kToAlpha;
      r -= 4;
    } else if (r == 3) {
      bits += kToNumeric;
      r = 0;
    } else {
      bits.append(static_cast<size_t>(r), '0');
      r = 0;
    }
    m_strEncodationMode = "Alpha";
  }
  for (; r >= 5; r -= 5) bits += kAlphaIso;
  bits += std::string(kAlphaIso, static_cast<size_t>(r));
  return bits;
}

std::string CRSS14ExpandedEncoder::EncodeGeneralPurposeData(const std::string& text) {
  m_strEncodationMode = "Numeric";
  m_strGeneralBits.clear();
  size_t pos = 0;
  while (pos < text.size()) {
    if (m_strEncodationMode == "Numeric")
      m_strGeneralBits += EncodeNumeric(pos, text);
    else if (m_strEncodationMode == "Alpha")
      m_strGeneralBits += EncodeAlphanumeric(pos, text);
    else
      m_strGeneralBits += EncodeISO646(pos, text);
  }
  m_strGeneralBits = PadGeneralPurposeBits(m_strGeneralBits);
  return m_strGeneralBits;
}
