// Code 39 (id 20) and Code 39 full ASCII (id 16): character set, check character, full ASCII pairs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_encoder.h"
#include "barcode/data_verdict.h"
#include "barcode/entry_forms.h"

namespace zt::code39 {

inline constexpr int kMaxData = 255;

// Value 0..42 of a character of the Code 39 set, -1 for any other (lower case included).
int CharValue(char c);
// Character of a value 0..42; 0 for any other value.
char ValueChar(int value);
// Ten-letter n/w pattern of a set character or "*"; empty for any other.
std::string_view Pattern(char c);
// Sum of the values modulo 43. Characters outside the set are not drawn, so they count nothing.
int CheckValue(std::string_view data);

// The entry forms: 1 to 255 characters of the Code 39 set (full ASCII: of ASCII, each drawn as its pair),
// followed by the modulo-43 check character when the object's check flag asks for it.
extern const EntryRow kEntryRow;
extern const EntryRow kFullAsciiEntryRow;
// What a Code 39 symbol carries: 1 to 255 characters of the set as given, followed by the check character when
// `checkCharacter` asks for it. Lower case (which full ASCII carries), "*" and any other letter are refused.
DataVerdict Verdict(std::string_view data, bool checkCharacter);
// What a Code 39 full ASCII symbol carries: 1 to 255 ASCII characters (0 to 127) as given, followed by the check
// character of their pairs when `checkCharacter` asks for it. A letter beyond ASCII is refused.
DataVerdict FullAsciiVerdict(std::string_view data, bool checkCharacter);

// Full ASCII: the one or two set characters that stand for a byte 0..127; empty for 128..255.
std::string_view FullAsciiPair(unsigned char byte);
std::string ExpandFullAscii(std::string_view data);

}  // namespace zt::code39

// Code 39 (ISO/IEC 16388): the data between "*" start and stop, with an optional modulo-43 check character.
class CCode39Encoder : public CBarcodeEncoder {
 public:
  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  std::string GetCheckDigitText() override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;
  int32_t CalcCheckDigit() override;
  // The check character is the object's choice (its check flag).
  bool CarriesCheckCharacter() const override { return m_bCheckDigit != 0; }
  std::string GetStartStopText(int32_t which) override;

  static int32_t GetCharValue(char c) { return zt::code39::CharValue(c); }
  static char GetValueChar(int32_t value) { return zt::code39::ValueChar(value); }
  static std::string GetPattern(char c) { return std::string(zt::code39::Pattern(c)); }
  zt::DataVerdict CheckData() override;

 private:
  // Start, the carried characters (check character included), stop; refused data has no symbol.
  std::vector<std::string> SymbolPatterns();
};

// Code 39 full ASCII: every byte 0..127 as one or two Code 39 characters; Trioptic uses "$" as start and stop.
class CCode39ASCIIEncoder : public CBarcodeEncoder {
 public:
  void SetTrioptic(int32_t flag) { m_bTrioptic = flag; }

  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  std::string GetCheckDigitText() override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;
  int32_t CalcCheckDigit() override;
  // The check character is the object's choice (its check flag).
  bool CarriesCheckCharacter() const override { return m_bCheckDigit != 0; }
  std::string GetStartStopText(int32_t which) override;

  static std::string GetFullAsciiPair(unsigned char byte) { return std::string(zt::code39::FullAsciiPair(byte)); }
  // Replaces the data field by its full ASCII pairs.
  void ExpandFullAscii();
  zt::DataVerdict CheckData() override;

 private:
  // The symbol's patterns with `startStop` at both ends: the pairs of the carried data and the check character;
  // refused data has no symbol.
  std::vector<std::string> SymbolPatterns(char startStop);

  int32_t m_bTrioptic = 0;
};
