// Encoding and drawing PDF417 (10 columns, 500 characters) and the largest MicroPDF417 symbol (4 x 44) through
// the generator, as a label drawing does for every barcode: the too-long question, then the drawing.
#include <string>

#include "barcode/symbology_table.h"
#include "bench/generator_scene.h"

namespace {

// 1/72 inch, since a twip is 1/1440 inch; both symbols are drawn at this module width.
constexpr int32_t kModule = 20;  // twips

// Repeats the 56-character piece until it is long enough, then cuts to the exact length: for 500,
// nine copies give 504 and the last 4 characters go. Letters, digits and punctuation are mixed
// because PDF417 compacts them in different modes.
std::string MixedData(size_t length) {
  const std::string piece = "Lot 4711, serial 0000012345678; best before 2027-01-31. ";
  std::string s;
  while (s.size() < length) s += piece;
  return s.substr(0, length);
}

void BM_PDF417TenColumnsEncodeAndDraw(benchmark::State& state) {
  CBarcodeGenerator generator;
  generator.SetSymbology(zt::kSymPDF417);
  generator.SetModuleWidth(kModule);
  generator.SetRowHeight(3);
  generator.SetData(MixedData(500));
  bench::RunGeneratorScene(state, generator, {400, 600, 10, 0.1f, zt::RectL{0, 0, 3000, 3000}},
                           [](CBarcodeGenerator& g) {
                             // Set on the generator the scene hands in, unlike the MicroPDF417
                             // benchmark, which fixes its size beforehand and passes an empty
                             // callback.
                             g.SetColumns(10);
                             g.SetErrorCorrectionLevel(-1);
                           },
                           true);
}
BENCHMARK(BM_PDF417TenColumnsEncodeAndDraw)->Unit(benchmark::kMicrosecond);

void BM_MicroPDF417LargestEncodeAndDraw(benchmark::State& state) {
  CBarcodeGenerator generator;
  generator.SetSymbology(zt::kSymMicroPDF417);
  generator.SetModuleWidth(kModule);
  generator.SetRowHeight(2);
  generator.SetColumns(4);
  generator.SetRows(44);
  // Shorter than the 500 above: a 4 x 44 symbol holds at most 250 text characters.
  generator.SetData(MixedData(200));
  bench::RunGeneratorScene(state, generator, {300, 300, 10, 0.1f, zt::RectL{0, 0, 3000, 3000}},
                           [](CBarcodeGenerator&) {}, true);
}
BENCHMARK(BM_MicroPDF417LargestEncodeAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
