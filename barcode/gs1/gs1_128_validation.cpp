// GS1-128 data validation and verdict: the one GS1 check (gs1_elements.h), nothing repaired.
#include "barcode/gs1/gs1_128.h"
#include "barcode/gs1/gs1_element_check.h"
#include "barcode/linear/code128_tables.h"
#include "barcode/module_size.h"

#include <vector>

namespace {

zt::gs1_128::ElementCheck Check(const std::string& data,
                                const std::array<int32_t, CUCCEAN128Encoder::kSegmentFlagCount>& segmentFlags) {
  const std::vector<int32_t> flags(segmentFlags.begin(), segmentFlags.end());
  return zt::gs1_128::CheckElementStrings(data, flags, zt::gs1_128::Gs1Symbol::gs1_128);
}

}  // namespace

zt::DataVerdict CUCCEAN128Encoder::CheckData() {
  const zt::gs1_128::ElementCheck check = Check(m_strWorkingData, m_segmentFlags);
  if (!check.ok) return zt::DataVerdict::Refuses(check.refusal.why);
  if (std::string fault = WrittenLengthFault(check.text); !fault.empty()) return zt::DataVerdict::Refuses(fault);
  // The elements one after the other; the FNC1 that separates them is the symbol's, not a character.
  std::string carried;
  carried.reserve(check.text.size());
  for (char c : check.text)
    if (c != static_cast<char>(zt::code128::kByteFnc1Symbol)) carried.push_back(c);
  return zt::DataVerdict::Carries(std::move(carried));
}

std::string CUCCEAN128Encoder::WrittenLengthFault(const std::string& checkedText) const {
  // Without the strict option the symbol writes an FNC1 after every element but the last, also where a fixed
  // length makes it needless, and those count towards GS1-128's limit too (the check counts needed ones only).
  if (m_bStrictGS1 != 0) return {};
  size_t written = 0;
  for (char c : checkedText)
    if (c != '(' && c != ')') ++written;
  if (written <= gs1::kGs1128MaxCharacters) return {};
  return "the data has " + std::to_string(written) + " characters with an FNC1 after every element; GS1-128 holds "
         "at most " + std::to_string(gs1::kGs1128MaxCharacters) +
         " (the Strict GS1 128 option leaves out the FNC1s a fixed length makes needless)";
}

std::string CUCCEAN128Encoder::CheckPrintSize() {
  if (!m_pParams) return {};
  int32_t modules = 0;
  for (int32_t value : GetSymbolValues()) modules += static_cast<int32_t>(GetPattern(value).size());
  return zt::ModuleWidthFault(zt::ModuleInBox(*m_pParams, modules, m_nModuleWidth), zt::PrintResolution(*m_pParams));
}

std::string CUCCEAN128Encoder::ValidateData(std::string& data, int32_t strict) {
  const zt::gs1_128::ElementCheck check = Check(data, m_segmentFlags);
  const bool fits = check.ok && WrittenLengthFault(check.text).empty();
  if (strict == 1) {
    if (fits) return {};
    if (check.ok) throw CBarcodeException(CBarcodeException::dataTooLong);
    throw CBarcodeException(zt::gs1_128::StrictValidationCode(check.refusal));
  }
  // Data that is refused is never printed; it stays as it was given, for the screen to show.
  return fits ? check.text : data;
}
