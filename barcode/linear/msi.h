// MSI (id 21): digits only, at most 34, with one modulo-10 check digit that is always drawn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_encoder.h"
#include "barcode/data_verdict.h"
#include "barcode/entry_forms.h"

namespace zt::msi {

inline constexpr int kMaxData = 34;

// The MSI modulo-10 check digit; -1 for data longer than 34 characters (drawn without check digit).
int CheckDigit(std::string_view data);
// Twelve modules of a digit (its four bits, "bss" for 0 and "bbs" for 1), empty for any other character.
std::string DigitPattern(char c);
// MSI's entry form: 1 to 34 digits, to which the symbol always adds its check digit; the data never holds the
// check digit, so every length is a length of data.
extern const EntryRow kEntryRow;
// What an MSI symbol carries: the data by its entry form, followed by its check digit.
DataVerdict Verdict(std::string_view data);

}  // namespace zt::msi

// MSI (Modified Plessey): start, the digits, the check digit (always drawn), stop.
class CMSIEncoder : public CBarcodeEncoder {
 public:
  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;
  int32_t CalcCheckDigit() override;
  zt::DataVerdict CheckData() override;

 private:
  // Start, the carried digits (check digit included), stop; refused data has no symbol.
  std::vector<std::string> SymbolPatterns();
};
