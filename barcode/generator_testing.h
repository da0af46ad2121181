// Test support for barcode tests: what a generator draws, captured as a grey image for probes and the decoder.
#pragma once

#include <cstdint>

#include "barcode/barcode_generator.h"
#include "barcode/draw_params.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"

namespace zt::testing {

// Draws the generator's barcode into a white image as a label places it: in twips with y up, inside bounds of
// width x height twips, with a quiet zone of `quiet` twips around them. `params` supplies the options; its
// graphics, bar brush, bounds and (when given) background brush are filled here.
inline GreyImage DrawGeneratorToGrey(CBarcodeGenerator& generator, int32_t width, int32_t height, int32_t quiet,
                                     float pixelsPerTwip, BarcodeDrawParams params = {},
                                     const zt::Brush* background = nullptr) {
  const int pxWidth = static_cast<int>(static_cast<float>(width + 2 * quiet) * pixelsPerTwip);
  const int pxHeight = static_cast<int>(static_cast<float>(height + 2 * quiet) * pixelsPerTwip);
  zt::Bitmap bitmap(pxWidth, pxHeight);
  {
    zt::Graphics graphics(bitmap);
    graphics.Clear(zt::Color::White());
    graphics.SetPageUnit(zt::Unit::Pixel);
    graphics.SetTransform(zt::Matrix(pixelsPerTwip, 0, 0, -pixelsPerTwip, quiet * pixelsPerTwip,
                                     static_cast<float>(pxHeight) - quiet * pixelsPerTwip));
    zt::SolidBrush black(zt::Color::Black());
    params.graphics = &graphics;
    params.barBrush = &black;
    if (background) params.backgroundBrush = background;
    params.bounds = zt::RectL{0, 0, width - 1, height - 1};
    generator.SetDrawParams(&params);
    generator.Draw("");
    generator.SetDrawParams(nullptr);
  }
  return ToGrey(bitmap);
}

}  // namespace zt::testing
