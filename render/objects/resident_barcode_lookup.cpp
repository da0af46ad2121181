/*
 * Holds one process-wide lookup function, replaced whole by each installation and consulted by
 * each search.
 */
#include "render/objects/resident_barcode_lookup.h"

#include <utility>

namespace zt {
namespace {

ResidentBarcodeLookup& InstalledLookup() {
  static ResidentBarcodeLookup lookup;
  return lookup;
}

}  // namespace

void SetResidentBarcodeLookup(ResidentBarcodeLookup lookup) { InstalledLookup() = std::move(lookup); }

std::optional<ResidentBarcodeFields> FindResidentBarcode(int32_t printerClass, int32_t symbology,
                                                         const std::string& sizeLabel) {
  const ResidentBarcodeLookup& lookup = InstalledLookup();
  // Calling an empty std::function throws std::bad_function_call, so emptiness is tested before
  // the call.
  if (!lookup) return std::nullopt;
  return lookup(printerClass, symbology, sizeLabel);
}

}  // namespace zt
