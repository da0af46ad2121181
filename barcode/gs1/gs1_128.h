// GS1-128: a Code 128 symbol whose first character after the start is FNC1. Data arrives as units: element
// strings with the application identifiers in brackets, separating FNC1 characters as function units. Under the
// "Strict GS1 128" option, data of digits and FNC1 only is encoded in code set C throughout, a digit left over
// goes out in code set A, and the FNC1 after a fixed-length element is left out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "barcode/barcode_encoder.h"
#include "barcode/entry_forms.h"

namespace zt::gs1_128 {

// The entry forms: GS1 element strings, identifiers in brackets or their digits alone, parted by FNC1; the GS1
// element check judges every one. No length limit of its own on the Data page.
extern const EntryRow kEntryRow;

}  // namespace zt::gs1_128

class CUCCEAN128Encoder : public CBarcodeEncoder {
 public:
  static constexpr size_t kSegmentFlagCount = 6;

  ~CUCCEAN128Encoder() override;

  // The object's "Strict GS1 128" option: changes how the symbol is encoded (and so how many characters it
  // writes), not how the element strings are checked.
  void SetOption(int32_t strictGS1) { m_bStrictGS1 = strictGS1; }
  int32_t GetOption() const { return m_bStrictGS1; }
  // Six flags, one per data row: 1 marks a row entered with a custom application identifier. Null keeps them.
  void SetSegmentFlags(const int32_t* flags);
  const std::array<int32_t, kSegmentFlagCount>& GetSegmentFlags() const { return m_segmentFlags; }

  // Render set-up; the code set argument is not used (the data chooses its code sets). The data is setup.units;
  // text given alone (setup.data) is taken as letters.
  void Setup(EncoderSetup setup, int32_t codeSet);
  // Data-only set-up, for the verdict and the check-digit text; the text is taken as letters until SetUnits.
  void SetData(std::string data, int32_t codeSet);

  bool TakesUnits() const override { return true; }
  // Carries letters of ASCII and FNC1 as given (the element strings are checked before, by the GS1 rules);
  // refuses anything else, empty data, and data beyond GS1-128's 48 characters as the symbol writes them.
  zt::DataVerdict CheckData() override;
  // Built for drawing: modules narrower than one dot of the printer are refused.

  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  // The data without its FNC1 separators (brackets stay); the check digit is the modulo-103 value.
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;
  int32_t CalcCheckDigit() override;

  // Rewrites the data text into the text the symbol is read from (brackets gone, code set changes in) and
  // sets the code set field to the start code set.
  void PrepareData();
  // Replaces a delivered function character (208..211) at pos of the data text, and in c, by the byte that
  // stands for its symbol in the code set; other characters stay.
  void MapFunctionChar(int32_t& c, size_t pos, int32_t codeSet);

  // Whole symbol from the units: start, FNC1, data, check, Stop.
  std::vector<int32_t> GetSymbolValues();
  // 0 A, 1 B, 2 C; 3 before the data has been prepared.
  int32_t GetCodeSet() const { return m_nCodeSet; }

  // Module letters of a symbol value 0..106; empty for any other value.
  static std::string GetPattern(int32_t value);

 private:
  // Why `written` data characters (FNC1 separators included, brackets not) do not fit as the symbol writes
  // them; empty if they do.
  std::string WrittenLengthFault(size_t written) const;
  // Prepares a fresh copy of the working copy, puts the leading FNC1 in front and walks it: the start code
  // set and the values between the start and the check character.
  std::vector<int32_t> WalkPreparedData(int32_t& startSet);
  std::vector<int32_t> WalkDataText(int32_t startSet);
  // Strict mode: is the element after the FNC1 at pos one that needs its closing separator?
  bool NeedsSeparatorAfter(size_t pos) const;
  // The units as the walk reads them: letters as their bytes, FNC1 as 202.
  std::string SymbolText() const;

  int32_t m_bStrictGS1 = 0;
  int32_t m_nCodeSet = 3;
  std::array<int32_t, kSegmentFlagCount> m_segmentFlags{};
};
