// GS1-128 data validation and the size it prints at: the one GS1 check (gs1_elements.h), nothing repaired.
#include "barcode/gs1/gs1_128.h"
#include "barcode/gs1/gs1_element_check.h"
#include "barcode/linear/code128_tables.h"

#include <vector>

namespace {

zt::gs1_128::ElementCheck Check(const std::string& data,
                                const std::array<int32_t, CUCCEAN128Encoder::kSegmentFlagCount>& segmentFlags) {
  const std::vector<int32_t> flags(segmentFlags.begin(), segmentFlags.end());
  return zt::gs1_128::CheckElementStrings(data, flags, zt::gs1_128::Gs1Symbol::gs1_128);
}

}  // namespace

std::string CUCCEAN128Encoder::WrittenLengthFault(size_t written) const {
  // Without the strict option the symbol writes an FNC1 after every element but the last, also where a fixed
  // length makes it needless, and those count towards GS1-128's limit too (the GS1 check counts needed ones).
  if (m_bStrictGS1 != 0 || written <= gs1::kGs1128MaxCharacters) return {};
  return "the data has " + std::to_string(written) + " characters with an FNC1 after every element; GS1-128 holds "
         "at most " + std::to_string(gs1::kGs1128MaxCharacters) +
         " (the Strict GS1 128 option leaves out the FNC1s a fixed length makes needless)";
}


std::string CUCCEAN128Encoder::ValidateData(std::string& data, int32_t strict) {
  const zt::gs1_128::ElementCheck check = Check(data, m_segmentFlags);
  size_t written = 0;
  for (char c : check.text) written += c != '(' && c != ')' ? 1 : 0;
  const bool fits = check.ok && WrittenLengthFault(written).empty();
  if (strict == 1) {
    if (fits) return {};
    if (check.ok) throw CBarcodeException(CBarcodeException::dataTooLong);
    throw CBarcodeException(zt::gs1_128::StrictValidationCode(check.refusal));
  }
  // Data that is refused is never printed; it stays as it was given, for the screen to show.
  return fits ? check.text : data;
}
