#include "barcode/linear/code128_verdict.h"

#include <string>

#include "barcode/linear/code128_codesets.h"
#include "barcode/symbology_names.h"
#include "barcode/symbology_table.h"

namespace zt::code128 {

namespace {

int32_t SymbologyOfSet(int32_t codeSet) {
  switch (codeSet) {
    case kSetA:
      return kSymCode128A;
    case kSetB:
      return kSymCode128B;
    case kSetC:
      return kSymCode128C;
    default:
      return kSymCode128;
  }
}

bool IsDigit(BarcodeUnit unit) { return unit.IsLetter() && unit.letter() >= U'0' && unit.letter() <= U'9'; }

// Whether code set A or B (or either, for automatic code sets) holds a character 0-255: its value, less 128
// past FNC4.
bool SetHolds(int32_t codeSet, int32_t value) {
  if (value < 0 || value > 255) return false;
  const auto low = static_cast<unsigned char>(value & 0x7F);
  if (codeSet == kSetAuto) return true;
  return ValueInSet(codeSet, low) >= 0;
}

DataVerdict CheckSetC(const BarcodeData& data, const std::string& barcode) {
  size_t digits = 0, run = 0;
  for (BarcodeUnit unit : data) {
    if (IsDigit(unit)) {
      ++digits, ++run;
      continue;
    }
    if (!unit.Is(FunctionChar::fnc1))
      return DataVerdict::Refuses(QuoteData(data) + ": " + DescribeUnit(unit) + " cannot be carried by " + barcode +
                                  ", which carries digits in pairs");
    if (run % 2)
      return DataVerdict::Refuses(QuoteData(data) + ": " + barcode + " carries digits in pairs, and " +
                                  std::to_string(run) + " digits before FNC1 leave one without its pair");
    run = 0;
  }
  if (run % 2)
    return DataVerdict::Refuses(QuoteData(data) + ": " + barcode + " carries digits in pairs, and " +
                                std::to_string(run) + " digits leave one without its pair");
  if (digits > kMaxDigits)
    return DataVerdict::Refuses(QuoteData(data) + ": " + std::to_string(digits) + " digits are more than the " +
                                std::to_string(kMaxDigits) + " " + barcode + " carries");
  return DataVerdict::Carries(data.Written());
}

}  // namespace

DataVerdict Verdict(const BarcodeData& data, int32_t codeSet) {
  const std::string barcode = BarcodeOfSymbology(SymbologyOfSet(codeSet));
  if (data.empty()) return DataVerdict::Refuses("there is no data for " + barcode);
  if (codeSet == kSetC) return CheckSetC(data, barcode);
  for (BarcodeUnit unit : data) {
    if (unit.IsFunction() || SetHolds(codeSet, unit.Latin1Value())) continue;
    return DataVerdict::Refuses(QuoteData(data) + ": " + DescribeUnit(unit) + " cannot be carried by " + barcode);
  }
  if (data.size() > kMaxCharacters)
    return DataVerdict::Refuses(QuoteData(data) + ": " + std::to_string(data.size()) +
                                " characters are more than the " + std::to_string(kMaxCharacters) + " " + barcode +
                                " carries");
  return DataVerdict::Carries(data.Written());
}

}  // namespace zt::code128
