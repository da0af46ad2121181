// Code 93 (id 6): full ASCII through four shift symbols, two modulo-47 check characters C and K.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_encoder.h"
#include "barcode/data_verdict.h"
#include "barcode/entry_forms.h"

namespace zt::code93 {

inline constexpr int kMaxData = 255;

// Symbol value 0..42 of a character that Code 93 carries alone, -1 for any other.
int CharValue(char c);
// The symbol values that stand for the data: one per set character, a shift and a letter for the rest of
// ASCII. Bytes 128..255 have no mapping and are skipped.
std::vector<int> SymbolValues(std::string_view data);
// C and K over the symbol values of the data.
struct CheckPair {
  int c = 0;
  int k = 0;
};
CheckPair CheckValues(const std::vector<int>& values);
// Text of a symbol value: its character, or "($)", "(%)", "(/)", "(+)" for the shifts 43..46.
std::string ValueText(int value);
// Module pattern of a value 0..48, empty for any other.
std::string_view Pattern(int value);

// The entry form: 1 to 255 ASCII characters; the symbol draws its check characters C and K itself.
extern const EntryRow kEntryRow;
// What a Code 93 symbol carries: 1 to 255 ASCII characters (0 to 127) as given, lower case and control
// characters through its shift symbols. A letter beyond ASCII is refused. C and K are symbol check characters,
// which a reader checks and leaves out: the carried text is the data.
DataVerdict Verdict(std::string_view data);

}  // namespace zt::code93

// Code 93 (AIM USS-93): start, the data's symbols, C, K, stop with termination bar. The check characters are
// always drawn; the ratio plays no part (every element is whole modules).
class CCode93Encoder : public CBarcodeEncoder {
 public:
  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  std::string GetCheckDigitText() override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;
  std::string GetStartStopText(int32_t which) override;
  zt::DataVerdict CheckData() override;

 private:
  // Start, the carried data's symbols, C, K, stop; refused data has no symbol (nothing drawn, width 0).
  std::vector<std::string> SymbolPatterns();
};
