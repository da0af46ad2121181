// What the GS1 DataBar encoders share: element widths by the combinations method of ISO/IEC 24724, patterns
// of element-width digits and their drawing, and the single-GTIN data handling of DataBar-14 and Limited.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/barcode_encoder.h"

namespace databar {

// Number of combinations of r out of n, in 32-bit arithmetic as the standard's routine computes it.
int32_t CalcCombinations(int32_t n, int32_t r);
// Widths of `count` elements of `modules` modules in total, none wider than maxWidth, for a value. With
// noNarrow 1, patterns without a one-module element are allowed.
void CalcElementWidths(int64_t value, int32_t modules, int32_t count, int32_t maxWidth, int32_t noNarrow,
                       int32_t* widths);
// Odd and even widths interleaved, the odd element first, one digit each.
std::string MakeCharacterPattern(const int32_t* odd, const int32_t* even, int32_t pairs);
// A pattern read backwards.
std::string Reversed(const std::string& pattern);
// Sum of a pattern's digits.
int32_t PatternModules(const std::string& pattern);
// The GS1 modulo-10 check digit of a run of digits (an empty run gives 0).
int32_t Gs1CheckDigit(const std::string& digits);

}  // namespace databar

// A DataBar encoder: patterns of element widths drawn with a colour flag that every element toggles.
class CDataBarEncoder : public CBarcodeEncoder {
 public:
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;

  int32_t GetSpaceNext() const { return m_nSpaceNext; }

 protected:
  // 1: the next element is a space.
  int32_t m_nSpaceNext = 1;
};

// DataBar-14 and Limited: the data is one GTIN, "(01)" and 13 digits; the check digit is computed.
class CDataBarGtinEncoder : public CDataBarEncoder {
 public:
  CDataBarGtinEncoder();

  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  std::string ValidateData(std::string& data, int32_t strict) override;
  int32_t CalcCheckDigit() override;

  // 0: the data begins with "(01)"; 1: the data is plain digits.
  void SetInputFormat(int32_t flag) { m_nInputFormat = flag; }
  int32_t GetInputFormat() const { return m_nInputFormat; }

  // Keeps the digits behind the application identifier in the data text.
  void PrepareData();

 protected:
  // The 13 prepared digits as a number.
  int64_t PreparedValue() const;
  // Copies the working copy into the data text and prepares it (measuring and drawing begin so).
  void BeginOperation();
  // Restores the untouched data.
  void EndOperation() { m_strData = m_strWorkingData; }
  // Limited caps the value its symbol can carry.
  virtual std::string LimitDigits(const std::string& digits) const { return digits; }

  int32_t m_nInputFormat = 0;
  int32_t m_nNotPrepared = 1;
};
