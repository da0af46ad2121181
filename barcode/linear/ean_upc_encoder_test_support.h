// Test helpers for the EAN/UPC encoder classes: builders that set an encoder up on a canvas record, the
// text styles and placements to draw in, and a draw-and-decode step.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "barcode/linear/ean_upc.h"
#include "barcode/linear/ean_upc_addon.h"
#include "barcode/linear/ean_upc_book.h"
#include "barcode/linear/ean_upc_composite.h"
#include "barcode/linear/ean_upc_test_support.h"
#include "barcode/linear/ean_upc_upce.h"

namespace zt::eanupc::testing {

inline constexpr int kModule = 15;  // twips: 3 pixels on the test canvas
inline constexpr int kLeft = 600;
inline constexpr int kBottom = 300;
inline constexpr int kHeight = 1200;

// Builds and sets up one encoder on a canvas record.
using Build = std::function<std::unique_ptr<CBarcodeEncoder>(const std::string& data, BarcodeDrawParams* p)>;

// E's own set-up where it has one (ISBN, ISSN), else the common one.
template <class E>
Build Plain() {
  return [](const std::string& data, BarcodeDrawParams* p) {
    auto e = std::make_unique<E>();
    e->Setup({.checkDigit = 1, .data = data, .moduleWidth = kModule, .barHeight = 1.0, .ratio = 3.0, .params = p});
    return std::unique_ptr<CBarcodeEncoder>(std::move(e));
  };
}

inline Build UpcE(int inputFormat) {
  return [inputFormat](const std::string& data, BarcodeDrawParams* p) {
    auto e = std::make_unique<CUPCEEncoder>();
    e->SetInputFormat(inputFormat);
    e->Setup({.checkDigit = 1, .data = data, .moduleWidth = kModule, .barHeight = 1.0, .ratio = 3.0, .params = p});
    return std::unique_ptr<CBarcodeEncoder>(std::move(e));
  };
}

inline Build Composite(int mainType, int addOn, int textMode, int upceFormat = 0) {
  return [=](const std::string& data, BarcodeDrawParams* p) {
    auto e = std::make_unique<CEANUPCAddOnEncoder>();
    e->SetUPCEInputFormat(upceFormat);
    e->Setup({.checkDigit = 1, .data = data, .moduleWidth = kModule, .barHeight = 1.0, .ratio = 3.0, .params = p},
             mainType, addOn, textMode);
    return std::unique_ptr<CBarcodeEncoder>(std::move(e));
  };
}

struct Style {
  int style;
  int placement;
};
inline const Style kStyles[] = {{textStyleStandard, textPlacementBottom},
                         {textStyleStandard, textPlacementTop},
                         {textStyleExtended, textPlacementBottom},
                         {textStyleExtended, textPlacementTop}};

inline std::string Describe(const Style& s) {
  return std::string(s.style == textStyleExtended ? "Extended" : "Standard") + "/" +
         (s.placement == textPlacementTop ? "Top" : "Bottom");
}

inline zt::testing::Decoded DrawAndDecode(const Build& build, const std::string& data, const Style& s, bool addOn,
                                   int width = 2000) {
  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, width, kHeight);
  c.params.textStyle = s.style;
  c.params.textPlacement = s.placement;
  auto e = build(data, &c.params);
  e->Draw();
  return DecodeRetail(c.Grey(), addOn);
}

}  // namespace zt::eanupc::testing
