// GS1-128 data validation: the one GS1 check (gs1_elements.h), nothing repaired.
#include "barcode/gs1/gs1_128.h"
#include "barcode/gs1/gs1_element_check.h"

#include <vector>

std::string CUCCEAN128Encoder::ValidateData(std::string& data, int32_t strict) {
  const std::vector<int32_t> flags(m_segmentFlags.begin(), m_segmentFlags.end());
  const zt::gs1_128::ElementCheck check =
      zt::gs1_128::CheckElementStrings(data, flags, zt::gs1_128::Gs1Symbol::gs1_128);
  if (strict == 1) {
    if (check.ok) return {};
    switch (check.refusal.fault) {
      case gs1::Refusal::Fault::tooLong:
        throw CBarcodeException(CBarcodeException::dataTooLong);
      case gs1::Refusal::Fault::tooShort:
        throw CBarcodeException(CBarcodeException::dataTooShort);
      case gs1::Refusal::Fault::other:
        break;
    }
    throw CBarcodeException(CBarcodeException::invalidCharacter);
  }
  // Data the check refuses is never printed; it stays as it was given, for the screen to show.
  return check.ok ? check.text : data;
}
