// Test support for barcode tests: what a generator draws, captured as a grey image for probes and the decoder.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "barcode/barcode_encoder.h"
#include "barcode/barcode_generator.h"
#include "barcode/barcode_units.h"
#include "barcode/draw_params.h"
#include "barcode/gs1/gs1_128.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"

namespace zt::testing {

// Data written as the program's encoders once held it in bytes: 208 to 211 FNC1 to FNC4, 202 FNC1 between GS1
// elements, every other byte the letter of that value (ISO 8859-1).
inline BarcodeData ByteData(std::string_view bytes) {
  BarcodeData data;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 208 && b <= 211)
      data.push_back(BarcodeUnit::Function(static_cast<FunctionChar>(b - 207)));
    else if (b == 202)
      data.push_back(BarcodeUnit::Function(FunctionChar::fnc1));
    else
      data.push_back(BarcodeUnit::Letter(b));
  }
  return data;
}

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

// The six segment flags GS1-128 data sets on its encoder; -1 each when the generator has no GS1-128 encoder.
inline std::array<int32_t, 6> SegmentFlags(CBarcodeGenerator& generator) {
  generator.CreateDataEncoder(kSymGS1_128);
  auto* encoder = dynamic_cast<CUCCEAN128Encoder*>(generator.GetEncoder());
  std::array<int32_t, 6> flags{-1, -1, -1, -1, -1, -1};
  if (encoder) flags = encoder->GetSegmentFlags();
  generator.ReleaseEncoder();
  return flags;
}

// Holds the generator's verdict on its data to the expected one (carried empty: refused), and the encoder built
// for drawing to the same answer as the data-only one the generator asked; drawnJudges false where refused data
// never reaches the symbol. The generator keeps an empty drawing record.
inline void ExpectVerdict(CBarcodeGenerator& generator, int32_t symbology, const zt::DataVerdict& verdict,
                          const std::string& carried, const std::string& why, bool drawnJudges = true) {
  EXPECT_EQ(verdict.ok, !carried.empty());
  EXPECT_EQ(verdict.carried, carried);
  EXPECT_EQ(verdict.why, why);
  const BarcodeDrawParams record;
  generator.SetDrawParams(&record);
  generator.CreateEncoder(symbology);
  const zt::DataVerdict drawn = generator.GetEncoder()->CheckData();
  generator.ReleaseEncoder();
  if (!drawnJudges) return;
  EXPECT_EQ(drawn.carried, verdict.carried) << "drawing build";
  EXPECT_EQ(drawn.why, verdict.why) << "drawing build";
}

}  // namespace zt::testing
