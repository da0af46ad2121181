// MSI (id 21): digits only, at most 34, with one modulo-10 check digit that is always drawn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_encoder.h"

namespace zt::msi {

inline constexpr int kMaxData = 34;

// The MSI modulo-10 check digit; -1 for data longer than 34 characters (drawn without check digit).
int CheckDigit(std::string_view data);
// Twelve modules of a digit (its four bits, "bss" for 0 and "bbs" for 1), empty for any other character.
std::string DigitPattern(char c);
// Lenient validation: empty data, or data without digits, gives `fallback`; else the digits cut to 34.
std::string Validate(std::string_view data, std::string_view fallback);

}  // namespace zt::msi

// MSI (Modified Plessey): start, the digits, the check digit (always drawn), stop.
class CMSIEncoder : public CBarcodeEncoder {
 public:
  CMSIEncoder();

  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  std::string ValidateData(std::string& data, int32_t strict) override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;
  int32_t CalcCheckDigit() override;

 private:
  std::vector<std::string> SymbolPatterns();
};
