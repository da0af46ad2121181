// Data segmentation and segment bits shared by QR Code and Micro QR Code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The data, which is the program's text, as the modes read it: Shift JIS bytes (its double-byte letters in
// Kanji mode); nothing when the text holds a letter that Shift JIS lacks, which QR Code then carries whole as
// UTF-8 under ECI 000026.
std::optional<std::string> QrShiftJis(std::string_view text);
// The same with such letters left out: Micro QR Code has no ECI (and refuses them before it draws).
std::string MicroQrShiftJis(std::string_view text);

// The most characters a symbol carries (numeric data in version 40-L); longer data is cut to it.
constexpr size_t kQrMaxDataLength = 7089;

// The data as QR Code encodes it: a Shift JIS lead byte in the last position (a character without its
// second byte) is dropped and the rest cut to kQrMaxDataLength. Every other byte is kept: single-byte
// characters beside Kanji included.
std::string RepairQrData(std::string_view data);
// Position of the first byte that RepairQrData would drop, or -1.
int FindInvalidQrByte(std::string_view data);

// Value of a character in the 45-character alphanumeric set, or -1.
int AlphanumericValue(unsigned char c);

struct Segment {
  Mode mode;
  std::string bytes;
  bool operator==(const Segment&) const = default;
};

// Splits data into mode segments by the switching rules. A Kanji segment holds only Kanji pairs; other
// bytes, lead bytes without a valid trail among them, go to the other modes so nothing is lost.
std::vector<Segment> SplitSegments(std::string_view data);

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
