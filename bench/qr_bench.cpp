// Encoding and drawing a version-10 QR Code symbol (57 x 57 modules) through the generator into an image,
// against a baseline of preparing the same image without a symbol (reported as the ratio "x_baseline").
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

namespace {

constexpr int32_t kModule = 20;  // twips
constexpr float kPixelsPerTwip = 0.2f;
constexpr int kSidePx = 300;
// 200 bytes at level M need version 10.
const std::string kData = std::string("https://zentagra.example/lot/00417?serial=") + std::string(158, 'x');

void PrepareSurface(zt::Graphics& graphics) {
  graphics.Clear(zt::Color::White());
  graphics.SetPageUnit(zt::Unit::Pixel);
  graphics.SetTransform(zt::Matrix(kPixelsPerTwip, 0, 0, -kPixelsPerTwip, 10, kSidePx - 10));
}

void DrawOnce(CBarcodeGenerator& generator, zt::Bitmap& bitmap, const zt::Brush& black) {
  zt::Graphics graphics(bitmap);
  PrepareSurface(graphics);
  generator.SetData(generator.ValidateData(kData, 0));
  BarcodeDrawParams params;
  params.graphics = &graphics;
  params.barBrush = &black;
  params.bounds = zt::RectL{0, 0, 57 * kModule - 1, 57 * kModule - 1};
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

void BM_QrVersion10EncodeAndDraw(benchmark::State& state) {
  zt::Bitmap bitmap(kSidePx, kSidePx);
  zt::SolidBrush black(zt::Color::Black());
  CBarcodeGenerator generator;
  generator.SetSymbology(zt::kSymQRCode);
  generator.SetModuleWidth(kModule);
  generator.SetQRVersion(0);
  generator.SetQRErrorLevel('M');
  generator.SetQRMask(8);
  double baseline = SecondsPerBaseline(bitmap, 200);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) DrawOnce(generator, bitmap, black);
  double perDraw =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
  state.counters["x_baseline"] = perDraw / baseline;
}
BENCHMARK(BM_QrVersion10EncodeAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
