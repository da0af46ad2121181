// Royal Mail 4-state customer code (RM4SCC): four bars a character from its row and column, a check
// character from the row and column sums, between a start ascender and a full stop bar.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/gs1/four_state.h"

namespace zt::rm4scc {

// Row and column (1 to 5, 6 held as 0) of "0"-"9" and "A"-"Z"; false for any other character.
bool RowColumn(char c, int& row, int& column);
// Four bars of "0" full, "1" ascender, "2" descender, "3" tracker; "8888" for a character the code lacks.
std::string CharacterBars(char c);
// The check character of data; a space when the data holds a character the code lacks.
char CheckCharacter(const std::string& data);

}  // namespace zt::rm4scc

class CRoyalMailEncoder : public CFourStateEncoder {
 public:
  CRoyalMailEncoder();

  // The common set-up, the fixed size (28 by 309), then start bar, data bars, check bars and stop bar.
  void Setup(EncoderSetup setup);

  // The data followed by its check character, whatever the flags.
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  std::string GetCheckDigitText() override;
  // Lenient: "0"-"9" and "A"-"Z" kept, others dropped; padded with "0" to 7 at the end, cut to 9.
  std::string ValidateData(std::string& data, int32_t strict) override;
  // The check character's code less that of "0".
  int32_t CalcCheckDigit() override;
};
