// Drawing a barcode-sized label scene into an image: bars, human-readable text, a border and a caption
// line, as one label of a print run. The baseline fills the same bars with plain Cairo calls in the same
// run; the scene reports its time per draw and its ratio to that baseline.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <string>

#include "barcode/barcode_encoder.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

namespace {

// An EAN-13-sized symbol: 95 modules.
const std::string kModules =
    "bsbsbbsssbsbbsssbbsbbssbsbbssbssbsbbbsbsbbbbsbsbsbsbsbsbbbsbsbbsbbsbbssbbsbsbbbssbsbbsssbsbbsbs";

class CBenchEncoder : public CBarcodeEncoder {
 public:
  void DrawBars() override { DrawPattern(kModules); }
  int32_t GetSymbolWidth() override { return GetPatternWidth(kModules); }
  void DrawPattern(const std::string& p) override { DrawModulePattern(p); }
  int32_t GetPatternWidth(const std::string& p) override { return GetModulePatternWidth(p); }
  zt::DataVerdict CheckData() override { return zt::DataVerdict::Carries(m_strData); }
};

constexpr int kDpi = 203;

void DrawScene(zt::Graphics& g) {
  static const zt::SolidBrush black(zt::Color(0, 0, 0));
  static const zt::SolidBrush white(zt::Color(255, 255, 255));
  static const zt::Pen border(zt::Color(0, 0, 0), 15);
  g.Clear(zt::Color::White());
  g.SetTwipsWorld(1440, true);
  g.DrawRectangle(border, zt::RectF{20, 20, 2840, 1400});
  BarcodeDrawParams p;
  p.graphics = &g;
  p.barBrush = &black;
  p.backgroundBrush = &white;
  p.showText = 1;
  p.verticalTextOffset = 0.03;
  p.bounds = {200, 150, 2200, 1250};
  p.deviceResolution = kDpi;
  CBenchEncoder e;
  e.Setup({.data = "5901234123457", .moduleWidth = 21, .params = &p});
  e.SetCaption("Article");
  e.Draw();
}

void BM_PlainCairoBars(benchmark::State& state) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * kDpi, kDpi);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    double x = 200.0 / 1440 * kDpi, m = 21.0 / 1440 * kDpi;
    for (char c : kModules) {
      if (c == 'b') cairo_rectangle(cr, x, 20, m, 140);
      x += m;
    }
    cairo_fill(cr);
    cairo_destroy(cr);
  }
  cairo_surface_destroy(s);
}

void BM_LabelScene(benchmark::State& state) {
  zt::Bitmap bitmap(2 * kDpi, kDpi, kDpi, kDpi);
  for (auto _ : state) {
    // A new graphics per label, as printing does: fonts, font map and text context must come from caches.
    zt::Graphics g(bitmap);
    DrawScene(g);
  }
}

// Runs both in one process and reports the scene's time per draw against the baseline's.
void BM_LabelSceneRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  zt::Bitmap bitmap(2 * kDpi, kDpi, kDpi, kDpi);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * kDpi, kDpi);
  double sceneNs = 0, baseNs = 0;
  int64_t draws = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    {
      zt::Graphics g(bitmap);
      DrawScene(g);
    }
    auto t1 = Clock::now();
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    double x = 200.0 / 1440 * kDpi, m = 21.0 / 1440 * kDpi;
    for (char c : kModules) {
      if (c == 'b') cairo_rectangle(cr, x, 20, m, 140);
      x += m;
    }
    cairo_fill(cr);
    cairo_destroy(cr);
    auto t2 = Clock::now();
    sceneNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    baseNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    ++draws;
  }
  cairo_surface_destroy(s);
  state.counters["scene_us_per_draw"] = sceneNs / double(draws) / 1000.0;
  state.counters["baseline_us_per_draw"] = baseNs / double(draws) / 1000.0;
  state.counters["ratio_to_baseline"] = baseNs > 0 ? sceneNs / baseNs : 0;
}

}  // namespace

BENCHMARK(BM_PlainCairoBars)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelScene)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelSceneRatio)->Iterations(1000)->Unit(benchmark::kMicrosecond);
