// Australia Post 4-state customer barcode: format control code and delivery point identifier from the N
// table, customer information (formats 1 and 2) from the C table, four Reed-Solomon parity symbols over
// GF(64), between start and stop bars.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/data_verdict.h"
#include "barcode/entry_forms.h"
#include "barcode/gs1/four_state.h"

namespace zt::auspost {

// Two bars for a digit; nothing for any other character.
std::string NumericBars(char c);
// Three bars for a character of the C table; "XXX" for any other.
std::string CharacterBars(char c);
// Product in GF(64), modulo x^6 + x + 1.
int Multiply(int a, int b);
// The twelve parity bars of an information bar text, read as triples (an incomplete last triple and a
// triple holding another letter are left out).
std::string ParityBars(const std::string& informationBars);
// The standard customer barcode's entry form, the one the program prints: the format control code 11, which a new
// object holds as its prefix, and the 8-digit delivery point identifier; spaces between groups are dropped.
extern const EntryRow kEntryRow;
// What an Australia Post symbol of a format (0 standard, 1 and 2 with customer information) carries: the
// format control code (11, 59 or 62) and the 8-digit delivery point identifier, then in formats 1 and 2 up to 5
// or 10 characters of the C table, as given.
DataVerdict Verdict(std::string_view data, int32_t format);

}  // namespace zt::auspost

class CAusPostEncoder : public CFourStateEncoder {
 public:
  CAusPostEncoder();

  // 0: standard (code 11), 1: code 59 with 5 customer characters, 2: code 62 with 10.
  void SetFormat(int32_t format) { m_nFormat = format; }
  int32_t GetFormat() const { return m_nFormat; }

  // The common set-up, the fixed size (28 by 255), then the bars in the stored format (none for refused data).
  void Setup(EncoderSetup setup);

  std::string GetCheckDigitText() override { return std::string(); }
  // The data the symbol carries: a delivery point identifier written in groups shows its digits.
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  int32_t CalcCheckDigit() override { return 0; }
  zt::DataVerdict CheckData() override;

 private:
  int32_t m_nFormat = 0;
};
