// Drawing a 20-character Code 128 symbol through the generator into an image, its data set before each drawing
// as a label sets it.
#include <string>

#include "barcode/symbology_table.h"
#include "bench/generator_scene.h"

namespace {

constexpr int32_t kModule = 15;  // twips
const std::string kData = "ZT-2026/Lot 00417abc";  // 20 characters: letters, digits, lower case

void BM_Code128SetDataAndDraw(benchmark::State& state) {
  CBarcodeGenerator generator;
  generator.SetSymbology(zt::kSymCode128);
  generator.SetModuleWidth(kModule);
  bench::RunGeneratorScene(state, generator, {900, 200, 20, 0.2f, zt::RectL{0, 0, 3999, 799}},
                           [](CBarcodeGenerator& g) { g.SetData(kData); }, false);
}
BENCHMARK(BM_Code128SetDataAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
