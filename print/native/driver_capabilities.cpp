#include "print/native/driver_capabilities.h"

#include "barcode/symbology_table.h"

namespace zt {

DriverCapabilities DriverCapabilities::FromAnswer(std::span<const uint8_t, kEscapeAnswerSize> answer) {
  DriverCapabilities caps;
  for (size_t w = 0; w < 3; ++w) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(answer[4 * w + i]) << (8 * i);
    caps.words[w] = v;
  }
  return caps;
}

namespace {

// The bit of the third word that stands for a symbology, -1 for one that is never printed natively.
int32_t NativeSymbologyBit(int32_t id) {
  switch (id) {
    case kSymPDF417:
      return 2;
    case kSymDataMatrix:
      return 3;
    case kSymDataBar14:
    case kSymDataBarTruncated:
    case kSymDataBarStacked:
    case kSymDataBarStackedOmni:
    case kSymDataBarLimited:
      return 1;
    default:
      break;
  }
  // EAN-13 to MSI take bits 6 to 26 in table order, PDF417 left out.
  if (id >= kSymEAN13 && id <= kSymCode93) return id + 6;
  if (id >= kSymUPCA && id <= kSymMSI) return id + 5;
  return -1;
}

}  // namespace

bool DriverCapabilities::PrintsSymbology(int32_t symbologyId) const {
  const int32_t bit = NativeSymbologyBit(symbologyId);
  return bit >= 0 && (words[2] >> bit & 1u) != 0;
}

}  // namespace zt
