// Interleaved 2 of 5 (id 19) and Standard 2 of 5 (id 18): the digit table, the modulo-10 check digit,
// digit-pair patterns and the verdicts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_encoder.h"
#include "barcode/data_verdict.h"
#include "barcode/entry_forms.h"

namespace zt::two_of_five {

// Weights 3, 1, 3 ... from the last digit; (10 - sum mod 10) mod 10. Non-digits are not drawn and count nothing.
int CheckDigit(std::string_view data);

// Five n/w bar widths of a digit character, empty for any other character.
std::string_view DigitPattern(char c);
// Ten elements of a digit pair 0..99: the first digit's widths in the bars, the second's in the spaces.
std::string PairPattern(int pair);

// Interleaved 2 of 5: the longest data that still pairs up with or without the check digit.
inline constexpr int kInterleavedMaxWithCheck = 255;
inline constexpr int kInterleavedMaxWithoutCheck = 254;
// The entry forms: 1 to 255 digits (Interleaved: 254 without the check digit) followed by the check digit when
// the object's check flag asks for it; Interleaved data and its check digit pair up.
extern const EntryRow kInterleavedEntryRow;
extern const EntryRow kStandardEntryRow;
// What an Interleaved 2 of 5 symbol carries: the digits as given, followed by the check digit when `checkDigit`
// asks for it; together an even number, at most 256. Digits that do not pair up are refused, not padded: a
// leading "0" would be read as part of the number.
DataVerdict InterleavedVerdict(std::string_view data, bool checkDigit);
// What a Standard 2 of 5 symbol carries: 1 to 255 digits as given, followed by the check digit when asked for.
DataVerdict StandardVerdict(std::string_view data, bool checkDigit);

inline constexpr int kStandardMax = 255;
// The digits of a text, in order.
std::string DigitsOnly(std::string_view data);

}  // namespace zt::two_of_five

// Interleaved 2 of 5 with an optional check digit, bearer bars and quiet zones, or drawn as concentric rings.
class CI2OF5Encoder : public CBarcodeEncoder {
 public:
  enum BearerType : int32_t { bearerNone = 0, bearerRectangle = 1, bearerTopBottom = 2 };
  enum ElementKind : int32_t { alternate = 0, allBars = 1, allSpaces = 2 };
  // Bearer thickness and quiet zone are limited to 0..15 module widths.
  static constexpr int32_t kMaxBearerModules = 15;

  void SetCircular(int32_t flag) { m_bCircular = flag; }
  // The common set-up, then the bearer settings (thickness and quiet zone in module widths); the circular form
  // takes the bounds' width as its diameter.
  void Setup(EncoderSetup setup, int32_t bearerType, int32_t bearerThickness, int32_t quietZone);

  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;
  int32_t CalcCheckDigit() override;
  // The check character is the object's choice (its check flag).
  bool CarriesCheckCharacter() const override { return m_bCheckDigit != 0; }

  static std::string GetPairPattern(int32_t pair) { return zt::two_of_five::PairPattern(pair); }
  zt::DataVerdict CheckData() override;

 private:
  // Start, the pairs of the carried digits (check digit included) from the left, stop; refused data has no
  // symbol.
  std::vector<std::string> CorePatterns();
  void FillCircularBackground();
  void DrawMargin(bool left);
  void DrawRings(const std::string& pattern);

  int32_t m_nBearerType = bearerNone;
  int32_t m_nBearerThickness = 0;
  int32_t m_nQuietZone = 0;
  int32_t m_nElementKind = alternate;
  int32_t m_nRingDiameter = 0;
  int32_t m_bCircular = 0;
};

// Standard (Industrial) 2 of 5: five bars a digit, two of them wide, every space narrow.
class CS2OF5Encoder : public CBarcodeEncoder {
 public:
  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  // "n"/"w": a narrow or wide bar followed by a one-module space; "1"/"0": one bar or space module.
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;
  int32_t CalcCheckDigit() override;
  // The check character is the object's choice (its check flag).
  bool CarriesCheckCharacter() const override { return m_bCheckDigit != 0; }
  zt::DataVerdict CheckData() override;

 private:
  // Start, the carried digits (check digit included), stop; refused data has no symbol.
  std::vector<std::string> SymbolPatterns();
};
