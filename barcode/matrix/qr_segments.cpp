#include "barcode/matrix/qr_segments.h"

#include <algorithm>
#include <cstring>

#include "platform/core/shift_jis.h"
#include "platform/core/text.h"

namespace zt::qr {
namespace {

constexpr const char kAlphanumericSet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

enum class CharClass { Digit, Alpha, Kanji, Byte };

unsigned char At(std::string_view data, size_t i) { return static_cast<unsigned char>(data[i]); }

CharClass ClassAt(std::string_view data, size_t i) {
  unsigned char c = At(data, i);
  if (IsDigitChar(c)) return CharClass::Digit;
  if (IsAlphaOnlyChar(c)) return CharClass::Alpha;
  if (IsKanjiPair(data, i)) return CharClass::Kanji;
  return CharClass::Byte;
}

size_t DigitRun(std::string_view data, size_t i) {
  size_t n = 0;
  while (i + n < data.size() && IsDigitChar(At(data, i + n))) ++n;
  return n;
}

size_t AlphaRun(std::string_view data, size_t i) {
  size_t n = 0;
  while (i + n < data.size() && IsAlphaOnlyChar(At(data, i + n))) ++n;
  return n;
}

bool AllDigits(std::string_view data, size_t from) {
  for (size_t i = from; i < data.size(); ++i)
    if (!IsDigitChar(At(data, i))) return false;
  return true;
}

// The mode to open at position i, as at the start of the data.
Mode OpeningMode(std::string_view data, size_t i) {
  switch (ClassAt(data, i)) {
    case CharClass::Digit: {
      size_t n = DigitRun(data, i);
      bool digitsOnly = AllDigits(data, i);
      bool after = i + n < data.size();
      if (!digitsOnly && n < 4 && after && ClassAt(data, i + n) == CharClass::Byte) return Mode::Byte;
      if (!digitsOnly && n < 6 && after && ClassAt(data, i + n) == CharClass::Alpha) return Mode::Alphanumeric;
      return Mode::Numeric;
    }
    case CharClass::Alpha: {
      size_t n = AlphaRun(data, i);
      if (i + n < data.size() && n < 6 && ClassAt(data, i + n) == CharClass::Byte) return Mode::Byte;
      return Mode::Alphanumeric;
    }
    case CharClass::Kanji:
      return Mode::Kanji;
    case CharClass::Byte:
      break;
  }
  return Mode::Byte;
}

Mode ModeOfClass(CharClass c) {
  switch (c) {
    case CharClass::Digit: return Mode::Numeric;
    case CharClass::Alpha: return Mode::Alphanumeric;
    case CharClass::Kanji: return Mode::Kanji;
    case CharClass::Byte: break;
  }
  return Mode::Byte;
}

}  // namespace

bool IsDigitChar(unsigned char c) { return c >= '0' && c <= '9'; }

bool IsAlphaOnlyChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || c == ' ' || c == '$' || c == '%' || c == '*' || c == '+' || c == '-' ||
         c == '.' || c == '/' || c == ':';
}

bool IsKanjiLeadByte(unsigned char c) { return (c >= 128 && c <= 159) || c >= 224; }

bool IsByteOnlyChar(unsigned char c) { return !IsDigitChar(c) && !IsAlphaOnlyChar(c) && !IsKanjiLeadByte(c); }

bool IsKanjiPair(std::string_view data, size_t i) {
  if (i + 1 >= data.size()) return false;
  unsigned lead = At(data, i), trail = At(data, i + 1);
  if (trail < 0x40 || trail > 0xFC || trail == 0x7F) return false;
  unsigned w = lead << 8 | trail;
  return (w >= 0x8140 && w <= 0x9FFC) || (w >= 0xE040 && w <= 0xEBBF);
}

std::optional<std::string> QrShiftJis(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  return Utf8ToShiftJis(text);
}

std::string MicroQrShiftJis(std::string_view text) {
  if (std::optional<std::string> whole = QrShiftJis(text)) return *whole;
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t n = 0;
    CodePointAt(text, i, &n);
    if (std::optional<std::string> one = Utf8ToShiftJis(text.substr(i, n))) out += *one;
    i += n;
  }
  return out;
}

std::string RepairQrData(std::string_view data) {
  std::string out(data);
  int bad = FindInvalidQrByte(out);
  if (bad >= 0) out.erase(static_cast<size_t>(bad), 1);
  if (out.size() > kQrMaxDataLength) out.resize(kQrMaxDataLength);
  return out;
}

int FindInvalidQrByte(std::string_view data) {
  for (size_t i = 0; i < data.size(); ++i) {
    if (!IsKanjiLeadByte(At(data, i))) continue;
    if (i + 1 == data.size()) return static_cast<int>(i);
    ++i;  // a lead byte takes the next byte with it
  }
  return -1;
}

int AlphanumericValue(unsigned char c) {
  if (c == 0) return -1;
  const char* p = std::strchr(kAlphanumericSet, c);
  return p ? static_cast<int>(p - kAlphanumericSet) : -1;
}

std::vector<Segment> SplitSegments(std::string_view data) {
  std::vector<Segment> segments;
  if (data.empty()) return segments;
  Mode mode = OpeningMode(data, 0);
  std::string pending;
  auto close = [&] {
    if (!pending.empty()) segments.push_back({mode, pending});
    pending.clear();
  };
  size_t i = 0;
  while (i < data.size()) {
    CharClass cls = ClassAt(data, i);
    switch (mode) {
      case Mode::Kanji:
        if (cls == CharClass::Kanji) {
          pending.append(data.substr(i, 2));
          i += 2;
        } else {
          close();
          mode = OpeningMode(data, i);
        }
        break;
      case Mode::Byte:
        if (cls == CharClass::Byte) {
          pending.push_back(data[i++]);
        } else if (cls == CharClass::Kanji) {
          close();
          mode = Mode::Kanji;
        } else if (cls == CharClass::Digit) {
          size_t n = DigitRun(data, i);
          if (n >= 6) {
            close();
            mode = Mode::Numeric;
          } else {
            pending.append(data.substr(i, n));
            i += n;
          }
        } else {
          size_t n = AlphaRun(data, i);
          if (n >= 11) {
            close();
            mode = Mode::Alphanumeric;
          } else {
            pending.append(data.substr(i, n));
            i += n;
          }
        }
        break;
      case Mode::Alphanumeric:
        if (cls == CharClass::Alpha) {
          pending.push_back(data[i++]);
        } else if (cls == CharClass::Digit) {
          if (DigitRun(data, i) >= 13) {
            close();
            mode = Mode::Numeric;
          } else {
            pending.push_back(data[i++]);
          }
        } else {
          close();
          mode = ModeOfClass(cls);
        }
        break;
      case Mode::Numeric:
        if (cls == CharClass::Digit) {
          pending.push_back(data[i++]);
        } else {
          close();
          mode = ModeOfClass(cls);
        }
        break;
    }
  }
  close();
  return segments;
}

int SegmentCharCount(const Segment& segment) {
  int n = static_cast<int>(segment.bytes.size());
  return segment.mode == Mode::Kanji ? n / 2 : n;
}

void BitStream::Append(uint32_t value, int bits) {
  for (int i = bits - 1; i >= 0; --i) bits_.push_back(static_cast<uint8_t>((value >> i) & 1));
}

void BitStream::AppendZeros(int bits) { bits_.insert(bits_.end(), static_cast<size_t>(bits), 0); }

std::vector<uint8_t> BitStream::ToCodewords() const {
  std::vector<uint8_t> out((bits_.size() + 7) / 8, 0);
  for (size_t i = 0; i < bits_.size(); ++i)
    if (bits_[i]) out[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
  return out;
}

void AppendSegment(BitStream& bits, const Segment& segment, const ModeHeader& header) {
  bits.Append(header.indicator, header.indicatorBits);
  uint32_t count = static_cast<uint32_t>(SegmentCharCount(segment));
  if (header.countBits > 0) bits.Append(count & ((1u << header.countBits) - 1), header.countBits);
  const std::string& s = segment.bytes;
  switch (segment.mode) {
    case Mode::Numeric:
      for (size_t i = 0; i < s.size(); i += 3) {
        size_t n = std::min<size_t>(3, s.size() - i);
        uint32_t v = 0;
        for (size_t k = 0; k < n; ++k) v = v * 10 + static_cast<uint32_t>(s[i + k] - '0');
        bits.Append(v, n == 3 ? 10 : n == 2 ? 7 : 4);
      }
      break;
    case Mode::Alphanumeric:
      for (size_t i = 0; i < s.size(); i += 2) {
        int a = AlphanumericValue(static_cast<unsigned char>(s[i]));
        if (i + 1 < s.size())
          bits.Append(static_cast<uint32_t>(a * 45 + AlphanumericValue(static_cast<unsigned char>(s[i + 1]))), 11);
        else
          bits.Append(static_cast<uint32_t>(a), 6);
      }
      break;
    case Mode::Byte:
      for (char c : s) bits.Append(static_cast<unsigned char>(c), 8);
      break;
    case Mode::Kanji:
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        unsigned w = static_cast<unsigned char>(s[i]) << 8 | static_cast<unsigned char>(s[i + 1]);
        unsigned r = w <= 0x9FFC ? w - 0x8140 : w - 0xC140;
        bits.Append((r >> 8) * 0xC0 + (r & 0xFF), 13);
      }
      break;
  }
}

}  // namespace zt::qr
