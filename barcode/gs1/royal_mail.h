// Royal Mail 4-state customer code (RM4SCC): four bars a character from its row and column, a check
// character from the row and column sums, between a start ascender and a full stop bar.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/data_verdict.h"
#include "barcode/entry_forms.h"
#include "barcode/gs1/four_state.h"

namespace zt::rm4scc {

// Row and column (1 to 5, 6 held as 0) of "0"-"9" and "A"-"Z"; false for any other character.
bool RowColumn(char c, int& row, int& column);
// Four bars of "0" full, "1" ascender, "2" descender, "3" tracker; "8888" for a character the code lacks.
std::string CharacterBars(char c);
// The check character of data; a space when the data holds a character the code lacks.
char CheckCharacter(const std::string& data);
// Royal Mail's entry form: 7 to 9 capitals and digits (postcode and delivery point), to which the symbol always
// adds its check character; the data never holds it, so every length is a length of data.
extern const EntryRow kEntryRow;
// What a Royal Mail symbol carries: the data by its entry form, followed by its check character.
DataVerdict Verdict(std::string_view data);

}  // namespace zt::rm4scc

class CRoyalMailEncoder : public CFourStateEncoder {
 public:
  CRoyalMailEncoder();

  // The common set-up, the fixed size (28 by 309), then start bar, the bars of the carried characters (check
  // character included) and stop bar; no bars for refused data.
  void Setup(EncoderSetup setup);

  // The carried characters (data and check character), whatever the flags.
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  std::string GetCheckDigitText() override;
  zt::DataVerdict CheckData() override;
  // The check character's code less that of "0".
  int32_t CalcCheckDigit() override;
};
