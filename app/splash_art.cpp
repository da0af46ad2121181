/*
 * Paints both pictures with one routine that works in two coordinate systems. The band and the
 * text go down in pixels first; then a transform is set for the barcode, which is laid out in
 * twips, and reset at the end. Both kinds of art share everything above row 232, and the splash
 * only has more rows below for its two lines of text.
 */
#include "app/splash_art.h"

#include "barcode/barcode_generator.h"
#include "barcode/draw_params.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/graphics.h"

namespace zt {

namespace {
constexpr int kWidth = 440, kSplashHeight = 260, kLogoHeight = 232;
constexpr float kSymbolBottom = 220;
}  // namespace

SplashArtSize SplashArtSizeOf(SplashArt art) {
  return {kWidth, art == SplashArt::splash ? kSplashHeight : kLogoHeight};
}

void DrawSplashArt(Graphics& g, SplashArt art) {
  const int height = SplashArtSizeOf(art).height;
  g.Clear(Color::White());
  g.SetPageUnit(Unit::Pixel);
  SolidBrush band(Color(0x1F, 0x3A, 0x5F));
  SolidBrush accent(Color(0xC8, 0x6C, 0x00));
  SolidBrush white(Color::White());
  SolidBrush ink(Color(0x20, 0x20, 0x20));
  SolidBrush grey(Color(0x70, 0x70, 0x70));
  g.FillRectangle(band, 0, 0, kWidth, 96);
  g.FillRectangle(accent, 0, 96, kWidth, 4);
  Font title("DejaVu Sans", 34, FontStyleBold, Unit::Pixel);
  Font line("DejaVu Sans", 14, FontStyleRegular, Unit::Pixel);
  Font small("DejaVu Sans", 11, FontStyleRegular, Unit::Pixel);
  g.DrawString("Zentagra", title, white, PointF{24, 20});
  g.DrawString("Barcode labels, designed and printed", line, white, PointF{26, 66});
  if (art == SplashArt::splash) {
    g.DrawString("Version 0.1.0", small, grey, PointF{24, static_cast<float>(height - 24)});
    g.DrawString("Starting...", small, grey, PointF{kWidth - 86, static_cast<float>(height - 24)});
  }

  // The symbol in twips with y up, 2 pixels a module.
  CBarcodeGenerator generator;
  generator.SetSymbology(kSymCode128);
  generator.SetModuleWidth(30);
  generator.SetData("ZENTAGRA");
  const int32_t width = generator.GetSymbolWidth(), symbolHeight = 1050;
  const float scale = 2.0f / 30.0f;
  const float left = (kWidth - width * scale) / 2;
  // Twips (x, y) land at pixel (left + x / 15, 220 - y / 15), so the 1050 twips of bar height
  // cover rows 150 to 220.
  g.SetTransform(Matrix(scale, 0, 0, -scale, left, kSymbolBottom));
  BarcodeDrawParams params;
  params.graphics = &g;
  params.barBrush = &ink;
  params.bounds = RectL{0, 0, width - 1, symbolHeight - 1};
  generator.SetDrawParams(&params);
  generator.Draw("");
  // params is destroyed before generator, so its address is taken back first.
  generator.SetDrawParams(nullptr);
  g.ResetTransform();
}

}  // namespace zt
