// A barcode drawn through the generator into an image, as a label drawing does, timed against a baseline of
// preparing the same image without a barcode (reported as the ratio "x_baseline").
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "barcode/barcode_generator.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

namespace bench {

struct GeneratorScene {
  int widthPx;
  int heightPx;
  int marginPx;
  float pixelsPerTwip;
  zt::RectL bounds;  // of the symbol, in twips
};

inline void PrepareSurface(zt::Graphics& graphics, const GeneratorScene& scene) {
  graphics.Clear(zt::Color::White());
  graphics.SetPageUnit(zt::Unit::Pixel);
  graphics.SetTransform(zt::Matrix(scene.pixelsPerTwip, 0, 0, -scene.pixelsPerTwip, scene.marginPx,
                                   scene.heightPx - scene.marginPx));
}

// Times `operate` (which sets the generator's data or settings), the too-long question when asked for (a
// label drawing asks it of two-dimensional symbols), and the drawing, once per benchmark iteration.
inline void RunGeneratorScene(benchmark::State& state, CBarcodeGenerator& generator, const GeneratorScene& scene,
                              const std::function<void(CBarcodeGenerator&)>& operate, bool askTooLong) {
  zt::Bitmap bitmap(scene.widthPx, scene.heightPx);
  zt::SolidBrush black(zt::Color::Black());
  constexpr int kBaselineRounds = 200;
  auto baselineStart = std::chrono::steady_clock::now();
  for (int i = 0; i < kBaselineRounds; ++i) {
    zt::Graphics graphics(bitmap);
    PrepareSurface(graphics, scene);
  }
  double baseline =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - baselineStart).count() / kBaselineRounds;

  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    zt::Graphics graphics(bitmap);
    PrepareSurface(graphics, scene);
    operate(generator);
    BarcodeDrawParams params;
    params.graphics = &graphics;
    params.barBrush = &black;
    params.bounds = scene.bounds;
    generator.SetDrawParams(&params);
    if (askTooLong) benchmark::DoNotOptimize(generator.IsDataTooLong());
    generator.Draw("");
  }
  double perDraw =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
  state.counters["x_baseline"] = perDraw / baseline;
}

}  // namespace bench
