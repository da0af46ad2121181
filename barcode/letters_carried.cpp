#include "barcode/letters_carried.h"

#include "barcode/symbology_table.h"
#include "platform/core/text.h"

namespace zt {

bool SymbologyCarriesAnyLetter(int32_t symbology) {
  return symbology == kSymQRCode || symbology == kSymDataMatrix || symbology == kSymPDF417;
}

std::string FirstUncarriedLetter(int32_t symbology, std::string_view data) {
  if (SymbologyCarriesAnyLetter(symbology)) return {};
  for (size_t i = 0; i < data.size(); ++i)
    if (const size_t n = OutsideCharAt(data, i)) return std::string(data.substr(i, n));
  return {};
}

}  // namespace zt
