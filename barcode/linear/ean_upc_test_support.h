// Test helpers for the EAN/UPC family: element runs of module patterns, and a decoder call that reads add-ons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "barcode/draw_params.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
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
  return zt::testing::Decode(image, "EAN8|EAN13|UPCA|UPCE", false,
                             {.addOn = addOn ? zt::testing::EanAddOn::require : zt::testing::EanAddOn::ignore});
}

// A white page in twips with y pointing up, as a label is drawn, at 288 dots per inch (5 twips a pixel),
// with a draw-parameters record for one barcode in `bounds`.
class Canvas {
 public:
  static constexpr int kTwipsPerPixel = 5;

  Canvas(int widthTwips, int heightTwips)
      : m_bitmap(widthTwips / kTwipsPerPixel, heightTwips / kTwipsPerPixel, 1440.0 / kTwipsPerPixel,
                 1440.0 / kTwipsPerPixel),
        m_graphics(m_bitmap),
        m_font("Arial", 180.0f, zt::FontStyleRegular, zt::Unit::World) {
    m_graphics.Clear(zt::Color::White());
    m_graphics.SetPageUnit(zt::Unit::Inch);
    m_graphics.SetPageScale(1.0f / 1440.0f);
    m_graphics.SetTransform(zt::Matrix(1, 0, 0, -1, 0, heightTwips));
    params.graphics = &m_graphics;
    params.barBrush = &m_black;
    params.backgroundBrush = &m_white;
    params.font = &m_font;
    params.showText = 1;
    params.showCheckDigit = 1;
    params.verticalTextOffset = 0.03;
  }

  void SetBounds(int left, int bottom, int width, int height) {
    params.bounds = zt::RectL{left, bottom, left + width - 1, bottom + height - 1};
  }

  // Pixel column and row of a point of the drawing space.
  int PixelX(int x) const { return x / kTwipsPerPixel; }
  int PixelY(int y) const { return m_bitmap.GetHeight() - 1 - y / kTwipsPerPixel; }
  bool IsDark(int px, int py) const {
    zt::Color c = m_bitmap.GetPixel(px, py);
    return c.GetA() > 128 && (int(c.GetR()) + c.GetG() + c.GetB()) < 3 * 128;
  }
  // Dark pixels inside a rectangle of the drawing space.
  int CountDark(int left, int bottom, int right, int top) const {
    int n = 0;
    for (int py = PixelY(top); py <= PixelY(bottom); ++py)
      for (int px = PixelX(left); px <= PixelX(right); ++px) n += IsDark(px, py);
    return n;
  }

  zt::testing::GreyImage Grey() const {
    zt::testing::GreyImage img;
    img.width = m_bitmap.GetWidth();
    img.height = m_bitmap.GetHeight();
    img.pixels.resize(static_cast<size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) img.at(x, y) = IsDark(x, y) ? 0 : 255;
    return img;
  }

  zt::Graphics& graphics() { return m_graphics; }
  BarcodeDrawParams params;

 private:
  zt::Bitmap m_bitmap;
  zt::Graphics m_graphics;
  zt::Font m_font;
  zt::SolidBrush m_black{zt::Color::Black()};
  zt::SolidBrush m_white{zt::Color::White()};
};

}  // namespace zt::eanupc::testing
