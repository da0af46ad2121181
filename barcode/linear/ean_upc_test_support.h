// Test helpers for the EAN/UPC family: element runs of module patterns, and a decoder call that reads add-ons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include "testsupport/decode.h"

namespace zt::eanupc::testing {

// Widths of the runs of equal letters in a "b"/"s" module text that starts with a bar.
inline std::vector<int> ModuleRuns(std::string_view modules) {
  std::vector<int> runs;
  for (size_t i = 0; i < modules.size(); ++i) {
    if (i == 0 || modules[i] != modules[i - 1])
      runs.push_back(1);
    else
      ++runs.back();
  }
  return runs;
}

// Reads an EAN/UPC symbol; with addOn the decoder insists on a two- or five-digit add-on.
inline zt::testing::Decoded DecodeRetail(const zt::testing::GreyImage& image, bool addOn) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::UPCA |
                   ZXing::BarcodeFormat::UPCE);
  hints.setTryHarder(true);
  hints.setEanAddOnSymbol(addOn ? ZXing::EanAddOnSymbol::Require : ZXing::EanAddOnSymbol::Ignore);
  ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  auto result = ZXing::ReadBarcode(view, hints);
  zt::testing::Decoded d;
  d.ok = result.isValid();
  d.format = ZXing::ToString(result.format());
  d.text = result.text();
  if (result.error()) d.error = result.error().msg();
  return d;
}

}  // namespace zt::eanupc::testing
