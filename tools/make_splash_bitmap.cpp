// Build tool: draws the start-up splash bitmap, the program's name over a Code 128 symbol of it that the
// program's own barcode engine draws.
// make_splash_bitmap <Splash.Bmp>
#include <iostream>
#include <string>

#include "barcode/barcode_generator.h"
#include "barcode/draw_params.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

namespace {

constexpr int kWidth = 440, kHeight = 260;

void DrawSplash(zt::Graphics& g) {
  using zt::Color;
  g.Clear(Color::White());
  g.SetPageUnit(zt::Unit::Pixel);
  zt::SolidBrush band(Color(0x1F, 0x3A, 0x5F));
  zt::SolidBrush accent(Color(0xC8, 0x6C, 0x00));
  zt::SolidBrush white(Color::White());
  zt::SolidBrush ink(Color(0x20, 0x20, 0x20));
  zt::SolidBrush grey(Color(0x70, 0x70, 0x70));
  g.FillRectangle(band, 0, 0, kWidth, 96);
  g.FillRectangle(accent, 0, 96, kWidth, 4);
  zt::Font title("DejaVu Sans", 34, zt::FontStyleBold, zt::Unit::Pixel);
  zt::Font line("DejaVu Sans", 14, zt::FontStyleRegular, zt::Unit::Pixel);
  zt::Font small("DejaVu Sans", 11, zt::FontStyleRegular, zt::Unit::Pixel);
  g.DrawString("Zentagra", title, white, zt::PointF{24, 20});
  g.DrawString("Barcode labels, designed and printed", line, white, zt::PointF{26, 66});
  g.DrawString("Version 0.1.0", small, grey, zt::PointF{24, kHeight - 24});
  g.DrawString("Starting...", small, grey, zt::PointF{kWidth - 86, kHeight - 24});

  // The symbol in twips with y up, 2 pixels a module.
  CBarcodeGenerator generator;
  generator.SetSymbology(zt::kSymCode128);
  generator.SetModuleWidth(30);
  generator.SetData(generator.ValidateData("ZENTAGRA", 0));
  const int32_t width = generator.GetSymbolWidth(), height = 1050;
  const float scale = 2.0f / 30.0f;
  const float left = (kWidth - width * scale) / 2, bottom = 220;
  g.SetTransform(zt::Matrix(scale, 0, 0, -scale, left, bottom));
  BarcodeDrawParams params;
  params.graphics = &g;
  params.barBrush = &ink;
  params.bounds = zt::RectL{0, 0, width - 1, height - 1};
  generator.SetDrawParams(&params);
  generator.Draw("");
  generator.SetDrawParams(nullptr);
  g.ResetTransform();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_splash_bitmap <Splash.Bmp>\n";
    return 2;
  }
  zt::Bitmap bitmap(kWidth, kHeight);
  {
    zt::Graphics graphics(bitmap);
    DrawSplash(graphics);
  }
  std::string error;
  if (!bitmap.Save(argv[1], "image/bmp", &error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  return 0;
}
