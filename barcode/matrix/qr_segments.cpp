/*
 * Turns the units of a barcode into the bits of QR segments. TakeQrText settles one form for the
 * whole data, Shift JIS Kanji codes beside ASCII or plain bytes; SplitSegments cuts the characters
 * into mode segments in one forward scan; AppendSegment writes a segment into a BitStream, and
 * ToCodewords packs the result. The value of a character carries the first decision to the later
 * steps: from kFirstKanji up it is Kanji, so byte pairs are not examined again.
 */
#include "barcode/matrix/qr_segments.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "barcode/matrix/byte_intake.h"
#include "platform/core/shift_jis.h"

namespace zt::qr {
namespace {

constexpr const char kAlphanumericSet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

unsigned char At(std::string_view data, size_t i) { return static_cast<unsigned char>(data[i]); }

bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

enum class CharClass { Digit, Alpha, Kanji, Byte };

CharClass ClassAt(QrCharsView data, size_t i) {
  const char16_t c = data[i];
  if (c >= kFirstKanji) return CharClass::Kanji;
  // A value between 0x100 and 0x813F is stopped before the cast: 0x0141 would shrink to 0x41 and
  // pass for the letter A.
  if (c > 0xFF) return CharClass::Byte;
  const auto b = static_cast<unsigned char>(c);
  if (IsDigitChar(b)) return CharClass::Digit;
  if (IsAlphaOnlyChar(b)) return CharClass::Alpha;
  return CharClass::Byte;
}

size_t RunOf(QrCharsView data, size_t i, CharClass cls) {
  size_t n = 0;
  while (i + n < data.size() && ClassAt(data, i + n) == cls) ++n;
  return n;
}
size_t DigitRun(QrCharsView data, size_t i) { return RunOf(data, i, CharClass::Digit); }
size_t AlphaRun(QrCharsView data, size_t i) { return RunOf(data, i, CharClass::Alpha); }

bool AllDigits(QrCharsView data, size_t from) { return DigitRun(data, from) == data.size() - from; }

// The mode to open at position i, as at the start of the data.
Mode OpeningMode(QrCharsView data, size_t i) {
  switch (ClassAt(data, i)) {
    case CharClass::Digit: {
      size_t n = DigitRun(data, i);
      bool digitsOnly = AllDigits(data, i);
      bool after = i + n < data.size();
      // 123a opens Byte but 1234a opens Numeric; 12345A opens Alphanumeric but 123456A opens
      // Numeric. Digits that reach the end of the data or stand before Kanji open Numeric at any
      // length.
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

// Looks at one character without the run lengths OpeningMode weighs, so in 123456Aa the lone A
// gets its own Alphanumeric segment.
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

bool IsKanjiCode(unsigned w) {
  const unsigned trail = w & 0xFF;
  // The trail byte needs its own test because the ranges below compare whole codes: 0x8200 lies
  // between 0x8140 and 0x9FFC.
  if (trail < 0x40 || trail > 0xFC || trail == 0x7F) return false;
  return (w >= 0x8140 && w <= 0x9FFC) || (w >= 0xE040 && w <= 0xEBBF);
}

bool IsKanjiPair(std::string_view data, size_t i) {
  if (i + 1 >= data.size()) return false;
  return IsKanjiCode(static_cast<unsigned>(At(data, i)) << 8 | At(data, i + 1));
}

int AlphanumericValue(unsigned char c) {
  // strchr also finds the terminating zero, which would give 0 the value 45.
  if (c == 0) return -1;
  const char* p = std::strchr(kAlphanumericSet, c);
  return p ? static_cast<int>(p - kAlphanumericSet) : -1;
}

// A pass either takes characters or changes mode without moving i. The loop still ends, because
// the new mode takes the character at i on the next pass: the run limits in OpeningMode (4 and 6)
// do not exceed those for leaving Byte (6 and 11) or Alphanumeric (13). Keep that relation when
// changing a limit.
std::vector<Segment> SplitSegments(QrCharsView data) {
  std::vector<Segment> segments;
  if (data.empty()) return segments;
  Mode mode = OpeningMode(data, 0);
  QrChars pending;
  // Reads mode by reference, so it has to run before mode is assigned, or the pending characters
  // would be labelled with the new mode.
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
          pending.push_back(data[i++]);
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

int SegmentCharCount(const Segment& segment) { return static_cast<int>(segment.chars.size()); }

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
  // A count too large loses its upper bits, 256 in 8 bits becoming 0; EncodeQrData makes its own
  // test for this and sets countOverflow.
  if (header.countBits > 0) bits.Append(count & ((1u << header.countBits) - 1), header.countBits);
  const QrChars& s = segment.chars;
  switch (segment.mode) {
    case Mode::Numeric:
      for (size_t i = 0; i < s.size(); i += 3) {
        size_t n = std::min<size_t>(3, s.size() - i);
        uint32_t v = 0;
        for (size_t k = 0; k < n; ++k) v = v * 10 + static_cast<uint32_t>(s[i + k] - '0');
        // The widths hold the largest group of each length: 999 in 10 bits, 99 in 7, 9 in 4.
        bits.Append(v, n == 3 ? 10 : n == 2 ? 7 : 4);
      }
      break;
    case Mode::Alphanumeric:
      for (size_t i = 0; i < s.size(); i += 2) {
        int a = AlphanumericValue(static_cast<unsigned char>(s[i]));
        // A pair is at most 44 * 45 + 44 = 2024, which fits 11 bits; a last odd character is at
        // most 44 and fits 6.
        if (i + 1 < s.size())
          bits.Append(static_cast<uint32_t>(a * 45 + AlphanumericValue(static_cast<unsigned char>(s[i + 1]))), 11);
        else
          bits.Append(static_cast<uint32_t>(a), 6);
      }
      break;
    case Mode::Byte:
      for (char16_t c : s) bits.Append(static_cast<uint8_t>(c), 8);
      break;
    case Mode::Kanji:
      for (char16_t w : s) {
        // The two offsets close the gap between the ranges and bring the lowest trail byte to 0.
        // 0x935F gives 0x121F, then 0x12 * 0xC0 + 0x1F = 3487; the top code 0xEBBF gives 8191, the
        // last value of 13 bits.
        unsigned r = w <= 0x9FFC ? w - 0x8140u : w - 0xC140u;
        bits.Append((r >> 8) * 0xC0 + (r & 0xFF), 13);
      }
      break;
  }
}

namespace {

// The letters beyond ASCII as Kanji mode characters, when Shift JIS's Kanji set holds every one; else nothing.
bool TakeKanji(const BarcodeData& data, QrChars& taken) {
  std::string wide;
  for (BarcodeUnit unit : data) {
    if (unit.IsFunction() || (unit.IsByte() && unit.byte() >= 0x80)) return false;
    if (unit.IsLetter() && unit.letter() >= 0x80) AppendUtf8(wide, unit.letter());
  }
  const std::optional<std::string> sjis = Utf8ToShiftJis(wide);
  if (!sjis) return false;
  size_t at = 0;
  QrChars chars;
  for (BarcodeUnit unit : data) {
    const int32_t value = unit.IsLetter() ? static_cast<int32_t>(unit.letter()) : unit.Latin1Value();
    if (value < 0x80) {
      chars.push_back(static_cast<char16_t>(value));
      continue;
    }
    // A single-byte Shift JIS character, such as half-width katakana, would shift the pairing of
    // the bytes after it, so the whole data goes to the byte path instead.
    if (at + 1 >= sjis->size() || !IsShiftJisLead(static_cast<unsigned char>((*sjis)[at]))) return false;
    const unsigned code = static_cast<unsigned>(At(*sjis, at)) << 8 | At(*sjis, at + 1);
    if (!IsKanjiCode(code)) return false;
    chars.push_back(static_cast<char16_t>(code));
    at += 2;
  }
  if (at != sjis->size()) return false;
  // Written on success alone: after a refusal TakeQrText appends bytes to the same string and
  // needs it still empty.
  taken = std::move(chars);
  return true;
}

}  // namespace

QrIntake TakeQrText(const BarcodeData& data, bool eciAllowed, const std::string& barcode) {
  QrIntake intake;
  bool beyondLatin1 = false;
  for (BarcodeUnit unit : data) beyondLatin1 = beyondLatin1 || (unit.IsLetter() && unit.Latin1Value() < 0);
  // Success leaves utf8 false, so EncodeQrData splits the characters into segments instead of
  // writing one Byte segment.
  if (beyondLatin1 && TakeKanji(data, intake.text.chars)) {
    intake.ok = true;
    return intake;
  }
  const matrix::ByteIntake bytes = matrix::TakeBytes(data, false, eciAllowed, barcode);
  intake.ok = bytes.ok;
  intake.why = bytes.why;
  // Goes through unsigned char, since a sign-extended 0xE9 would become 0xFFE9 and ClassAt would
  // call it Kanji.
  for (char c : bytes.text.bytes) intake.text.chars.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  intake.text.utf8 = bytes.text.utf8;
  return intake;
}

}  // namespace zt::qr
