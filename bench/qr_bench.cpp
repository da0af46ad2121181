// Encoding and drawing a version-10 QR Code symbol (57 x 57 modules) through the generator into an image.
#include <string>

#include "barcode/symbology_table.h"
#include "bench/generator_scene.h"

namespace {

constexpr int32_t kModule = 20;  // twips
// 200 bytes at level M need version 10.
const std::string kData = std::string("https://zentagra.example/lot/00417?serial=") + std::string(158, 'x');

void BM_QrVersion10EncodeAndDraw(benchmark::State& state) {
  CBarcodeGenerator generator;
  generator.SetSymbology(zt::kSymQRCode);
  generator.SetModuleWidth(kModule);
  generator.SetQRVersion(0);
  generator.SetQRErrorLevel('M');
  generator.SetQRMask(8);
  bench::RunGeneratorScene(state, generator, {300, 300, 10, 0.2f, zt::RectL{0, 0, 57 * kModule - 1, 57 * kModule - 1}},
                           [](CBarcodeGenerator& g) { g.SetData(kData); }, false);
}
BENCHMARK(BM_QrVersion10EncodeAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
