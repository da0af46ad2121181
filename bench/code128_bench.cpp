// Validating and drawing a 20-character Code 128 symbol through the generator into an image, against a
// baseline of preparing the same image without a barcode (reported as the ratio "x_baseline").
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

namespace {

constexpr int32_t kModule = 15;  // twips
constexpr float kPixelsPerTwip = 0.2f;
constexpr int kWidthPx = 900;
constexpr int kHeightPx = 200;
const std::string kData = "ZT-2026/Lot 00417abc";  // 20 characters: letters, digits, lower case

void PrepareSurface(zt::Graphics& graphics) {
  graphics.Clear(zt::Color::White());
  graphics.SetPageUnit(zt::Unit::Pixel);
  graphics.SetTransform(zt::Matrix(kPixelsPerTwip, 0, 0, -kPixelsPerTwip, 20, kHeightPx - 20));
}

void DrawOnce(CBarcodeGenerator& generator, zt::Bitmap& bitmap, const zt::Brush& black) {
  zt::Graphics graphics(bitmap);
  PrepareSurface(graphics);
  generator.SetData(generator.ValidateData(kData, 0));
  BarcodeDrawParams params;
  params.graphics = &graphics;
  params.barBrush = &black;
  params.bounds = zt::RectL{0, 0, 3999, 799};
  generator.SetDrawParams(&params);
  generator.Draw("");
}

double SecondsPerBaseline(zt::Bitmap& bitmap, int rounds) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) {
    zt::Graphics graphics(bitmap);
    PrepareSurface(graphics);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_Code128ValidateAndDraw(benchmark::State& state) {
  zt::Bitmap bitmap(kWidthPx, kHeightPx);
  zt::SolidBrush black(zt::Color::Black());
  CBarcodeGenerator generator;
  generator.SetSymbology(zt::kSymCode128);
  generator.SetModuleWidth(kModule);
  double baseline = SecondsPerBaseline(bitmap, 200);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) DrawOnce(generator, bitmap, black);
  double perDraw =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
  state.counters["x_baseline"] = perDraw / baseline;
}
BENCHMARK(BM_Code128ValidateAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
