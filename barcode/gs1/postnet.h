// POSTNET: a tall frame bar, five tall and short bars for each digit and for the modulo-10 check digit,
// and a closing frame bar; 5, 6, 9 or 11 data digits.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/barcode_encoder.h"
#include "barcode/data_verdict.h"
#include "barcode/entry_forms.h"

namespace zt::postnet {

// Five bars of "b" tall and "s" short for a digit; nothing for any other character.
std::string DigitBars(char c);
// The modulo-10 check digit of digits.
char CheckDigit(std::string_view digits);
// POSTNET's entry forms: 5, 6, 9 or 11 digits, to which the symbol adds its check digit, or one more ending in
// it, which must be right. Six digits whose last is the check digit of the first five read two ways.
extern const EntryRow kEntryRow;
// What a POSTNET symbol carries: the data by its entry forms, check digit included.
DataVerdict Verdict(std::string_view data);

}  // namespace zt::postnet

class CPostnetEncoder : public CBarcodeEncoder {
 public:
  // The common set-up, then the fixed size: module width 28, tall bars 180.
  void Setup(EncoderSetup setup);

  // Nothing for refused data.
  void DrawBars() override;
  // -1 for refused data.
  int32_t GetSymbolWidth() override;
  // Every bar is followed by its gap, the last one included.
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;
  // The check digit carried, 0 to 9; -1 for refused data.
  int32_t CalcCheckDigit() override;
  // The carried digits before the check digit, then the check digit when shown.
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  zt::DataVerdict CheckData() override;

 private:
  // The pieces drawn: frame bar, the bars of the carried digits (check digit included), frame bar.
  std::string SymbolPattern();
};
