// The barcodes that printers of the program's own family print themselves, as drawing finds them: the
// application object holds the thermal-printer tables and installs the lookup while it has them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/printing/pass_through_block.h"

namespace zt {

using ResidentBarcodeLookup = std::function<std::optional<ResidentBarcodeFields>(
    int32_t printerClass, int32_t symbology, const std::string& sizeLabel)>;

// An empty lookup (no application object) finds nothing.
void SetResidentBarcodeLookup(ResidentBarcodeLookup lookup);
std::optional<ResidentBarcodeFields> FindResidentBarcode(int32_t printerClass, int32_t symbology,
                                                         const std::string& sizeLabel);

}  // namespace zt
