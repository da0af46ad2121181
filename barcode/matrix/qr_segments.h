// Data segmentation and segment bits shared by QR Code and Micro QR Code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_units.h"

namespace zt::qr {

enum class Mode { Numeric = 0, Alphanumeric = 1, Byte = 2, Kanji = 3 };

// The four byte classes; every byte value is in exactly one.
bool IsDigitChar(unsigned char c);
bool IsAlphaOnlyChar(unsigned char c);
bool IsKanjiLeadByte(unsigned char c);
bool IsByteOnlyChar(unsigned char c);

// True when data[i], data[i+1] is a Shift JIS character that Kanji mode can carry
// (8140-9FFC or E040-EBBF, trail byte 40-FC but not 7F).
bool IsKanjiPair(std::string_view data, size_t i);

// The most characters a symbol carries (numeric data in version 40-L).
constexpr size_t kQrMaxDataLength = 7089;

// The characters a QR Code or Micro QR Code symbol is built from: a value up to 255 is a byte (numeric,
// alphanumeric or byte mode), a value from 0x8140 up a Shift JIS character of Kanji mode.
using QrChars = std::u16string;
using QrCharsView = std::u16string_view;
constexpr char16_t kFirstKanji = 0x8140;
// A Shift JIS double-byte code that Kanji mode carries (8140-9FFC or E040-EBBF, trail byte 40-FC but not 7F).
bool IsKanjiCode(unsigned code);

// The units of a symbol's data as it carries them, or why it cannot.
struct QrText {
  QrChars chars;
  bool utf8 = false;  // the bytes are UTF-8 under ECI 000026
};
struct QrIntake {
  bool ok = false;
  std::string why;
  QrText text;
};
// Letters of ISO 8859-1 and raw bytes go as bytes; when a letter lies beyond it, the letters beyond ASCII go in
// Kanji mode when Shift JIS's Kanji set holds them all, else (eciAllowed) every letter as UTF-8 under ECI
// 000026. Function characters, and raw bytes from 128 up beside UTF-8, are refused naming them.
QrIntake TakeQrText(const BarcodeData& data, bool eciAllowed, const std::string& barcode);

// Value of a character in the 45-character alphanumeric set, or -1.
int AlphanumericValue(unsigned char c);

struct Segment {
  Mode mode;
  QrChars chars;
  bool operator==(const Segment&) const = default;
};

// Splits data into mode segments by the switching rules: Kanji characters in Kanji segments, bytes in the
// other modes.
std::vector<Segment> SplitSegments(QrCharsView data);

// Number of characters a segment's count indicator carries.
int SegmentCharCount(const Segment& segment);

class BitStream {
 public:
  void Append(uint32_t value, int bits);
  void AppendZeros(int bits);
  int Size() const { return static_cast<int>(bits_.size()); }
  bool Bit(int i) const { return bits_[i] != 0; }
  // Zero bits up to the next multiple of 8, then one codeword per 8 bits, first bit most significant.
  std::vector<uint8_t> ToCodewords() const;

 private:
  std::vector<uint8_t> bits_;
};

// Mode indicator and count length that a symbol version uses for one mode.
struct ModeHeader {
  uint32_t indicator = 0;
  int indicatorBits = 0;
  int countBits = 0;
};

// Appends the indicator, the count and the data bits of a segment.
void AppendSegment(BitStream& bits, const Segment& segment, const ModeHeader& header);

}  // namespace zt::qr
