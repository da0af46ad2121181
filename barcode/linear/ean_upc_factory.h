// The set-ups that the two encoder factories run for the EAN/UPC family, from a generator's settings.
#pragma once

#include <string>

#include "barcode/barcode_generator.h"
#include "barcode/linear/ean_upc.h"
#include "barcode/linear/ean_upc_addon.h"
#include "barcode/linear/ean_upc_book.h"
#include "barcode/linear/ean_upc_composite.h"
#include "barcode/linear/ean_upc_composite_rules.h"
#include "barcode/linear/ean_upc_upce.h"

// A two-digit (0) or five-digit (1) add-on turns the plain symbol into the main-plus-add-on pair.
inline bool HasAddOnPair(const CBarcodeGenerator& g) { return g.GetAddOn() == 0 || g.GetAddOn() == 1; }

// The set-up of a plain member of the family with the generator's common values.
template <class E>
void SetupEanUpc(E& encoder, const CBarcodeGenerator& g, int32_t checkDigit, const std::string& data,
                 BarcodeDrawParams* params) {
  encoder.Setup(checkDigit, data, g.GetModuleWidthSetting(), g.GetBarHeight(), g.GetDeviceContext(),
                g.GetPositionX(), g.GetPositionY(), g.GetRatio(), params);
}

inline void SetupAddOnPair(CEANUPCAddOnEncoder& encoder, const CBarcodeGenerator& g, const std::string& data,
                           BarcodeDrawParams* params, int32_t mainSymbolType) {
  encoder.Setup(1, data, g.GetModuleWidthSetting(), g.GetBarHeight(), g.GetDeviceContext(), g.GetPositionX(),
                g.GetPositionY(), g.GetRatio(), params, mainSymbolType, g.GetAddOn(), g.GetAddOnTextMode());
}
