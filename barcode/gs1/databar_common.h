// What the GS1 DataBar encoders share: element widths by the combinations method of ISO/IEC 24724, patterns
// of element-width digits and their drawing, the size a symbol needs to print, and the single-GTIN data of
// DataBar-14 and Limited.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "barcode/barcode_encoder.h"
#include "barcode/entry_forms.h"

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
int32_t Gs1CheckDigit(std::string_view digits);
// The entry forms of DataBar-14, Truncated, Stacked, Stacked Omnidirectional and Limited, or nullptr.
const zt::EntryRow* EntryRowOf(int32_t symbology);

}  // namespace databar

// A DataBar encoder: patterns of element widths drawn with a colour flag that every element toggles.
class CDataBarEncoder : public CBarcodeEncoder {
 public:
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;

  int32_t GetSpaceNext() const { return m_nSpaceNext; }

 protected:
  // The symbol's width in modules, of the data it carries.
  virtual int32_t SymbolModules() = 0;

  // 1: the next element is a space.
  int32_t m_nSpaceNext = 1;
};

// DataBar-14 and Limited: the data is one GTIN-14 in the (01) field, "(01)" and its digits or the digits alone:
// up to 13 digits are the GTIN-14 before its check digit (zeros in front), which the symbol adds; 14 carry their
// own, which must be right; more are refused. The symbol encodes the first 13 digits; a reader computes the 14th.
class CDataBarGtinEncoder : public CDataBarEncoder {
 public:
  // "(01)" and the 14 digits of the GTIN, as the entry row reads them (by the GS1 check); refused with its reason.
  zt::DataVerdict CheckData() override;
  // "(01)" and the 13 digits the symbol encodes, then its check digit when asked for.
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  int32_t CalcCheckDigit() override;

  // 0: the data is typed as the element string "(01)" and the GTIN; 1: as the GTIN's digits. Both forms are
  // read in either format (a leading "(01)" is the identifier, never two digits of the GTIN).
  void SetInputFormat(int32_t flag) { m_nInputFormat = flag; }
  int32_t GetInputFormat() const { return m_nInputFormat; }

 protected:
  // The symbology whose entry row reads the data: DataBar-14, or Limited with its first-digit rule.
  virtual int32_t GtinSymbology() const = 0;
  // The 13 digits the symbol encodes: those of the carried GTIN; of data that is refused, the characters
  // behind its identifier as they stand (drawn for the screen only, never printed).
  std::string SymbolDigits();
  // SymbolDigits as a number (its digits only; a text too long for a GTIN cannot overflow).
  int64_t SymbolValue();
  const zt::DataVerdict& Verdict();

  int32_t m_nInputFormat = 0;

 private:
  std::optional<zt::DataVerdict> m_verdict;
  uint64_t m_verdictDataChanges = 0;  // DataChanges of the data m_verdict was read from
};
