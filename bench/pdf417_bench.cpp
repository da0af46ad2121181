// Encoding and drawing PDF417 (10 columns, 500 characters) and the largest MicroPDF417 symbol (4 x 44) through
// the generator, as a label drawing does for every barcode: the too-long question, then the drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

namespace {

constexpr int32_t kModule = 20;  // twips
constexpr float kPixelsPerTwip = 0.1f;

std::string MixedData(size_t length) {
  const std::string piece = "Lot 4711, serial 0000012345678; best before 2027-01-31. ";
  std::string s;
  while (s.size() < length) s += piece;
  return s.substr(0, length);
}

void DrawOnce(CBarcodeGenerator& generator, zt::Bitmap& bitmap, const zt::Brush& black) {
  zt::Graphics graphics(bitmap);
  graphics.Clear(zt::Color::White());
  graphics.SetPageUnit(zt::Unit::Pixel);
  graphics.SetTransform(zt::Matrix(kPixelsPerTwip, 0, 0, -kPixelsPerTwip, 10, bitmap.GetHeight() - 10));
  BarcodeDrawParams params;
  params.graphics = &graphics;
  params.barBrush = &black;
  params.bounds = zt::RectL{0, 0, 3000, 3000};
  generator.SetDrawParams(&params);
  benchmark::DoNotOptimize(generator.IsDataTooLong());
  generator.Draw("");
}

void BM_PDF417TenColumnsEncodeAndDraw(benchmark::State& state) {
  zt::Bitmap bitmap(400, 600);
  zt::SolidBrush black(zt::Color::Black());
  CBarcodeGenerator generator;
  generator.SetSymbology(zt::kSymPDF417);
  generator.SetModuleWidth(kModule);
  generator.SetRowHeight(3);
  generator.SetData(MixedData(500));
  for (auto _ : state) {
    generator.SetColumns(10);
    generator.SetErrorCorrectionLevel(-1);
    DrawOnce(generator, bitmap, black);
  }
}
BENCHMARK(BM_PDF417TenColumnsEncodeAndDraw)->Unit(benchmark::kMicrosecond);

void BM_MicroPDF417LargestEncodeAndDraw(benchmark::State& state) {
  zt::Bitmap bitmap(300, 300);
  zt::SolidBrush black(zt::Color::Black());
  CBarcodeGenerator generator;
  generator.SetSymbology(zt::kSymMicroPDF417);
  generator.SetModuleWidth(kModule);
  generator.SetRowHeight(2);
  generator.SetColumns(4);
  generator.SetRows(44);
  generator.SetData(MixedData(200));
  for (auto _ : state) DrawOnce(generator, bitmap, black);
}
BENCHMARK(BM_MicroPDF417LargestEncodeAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
