// The design view's screen paint: a 1280 x 800 pixel client at 100 % showing a 4 x 6 in label with 100 objects
// (filled and hatched shapes, lines, texts, barcodes and a group), against the same label empty in the same run;
// and the same label with 20 objects selected, their frames, handles and captions drawn over it.
// The goals: a redraw under 16 ms, of the empty label under 2 ms (CPU time).
#include <benchmark/benchmark.h>

#include <memory>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "platform/graphics/bitmap.h"
#include "resources/command_ids.h"
#include "view/design_view_testing.h"

namespace {

using namespace zt;

std::unique_ptr<CLabelObject> Object(int32_t kind, int32_t left, int32_t top, int32_t width, int32_t height) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  o->left = left, o->top = top, o->width = width, o->height = height;
  return o;
}

void FillLabel(LabelState& s) {
  for (int i = 0; i < 99; ++i) {
    const int32_t left = 100 + (i % 9) * 600, top = -100 - (i / 9) * 750;
    std::unique_ptr<CLabelObject> o;
    switch (i % 6) {
      case 0:
        o = Object(kindRectangle, left, top, 500, -600);
        o->fillStyle = 1, o->fillColor = Color(200, 40, 40), o->borderOn = 1;
        break;
      case 1:
        o = Object(kindEllipse, left, top, 500, -600);
        o->fillStyle = 2, o->fillPattern = int32_t(HatchStyle::DiagonalCross), o->fillColor = Color(0, 0, 160);
        break;
      case 2:
        o = Object(kindLine, left, top, 500, -600);
        o->lineWidth = 20;
        break;
      case 3:
        o = Object(kindText, left, top, 500, -300);
        break;
      case 4:
        o = Object(kindBarcode, left, top, 560, -600);
        o->symbology = kSymCode128;
        o->data = "ZT" + std::to_string(1000 + i);
        break;
      default:
        o = Object(kindRectangle, left, top, 500, -600);
        o->fillStyle = 2, o->fillPattern = int32_t(HatchStyle::Percent25);
        break;
    }
    s.objects.push_back(std::move(o));
  }
  auto group = Object(kindGroup, 100, -7600, 1200, -800);
  for (int c = 0; c < 3; ++c) {
    auto child = Object(kindRectangle, 100 + c * 400, -7600, 350, -800);
    child->fillStyle = 1;
    group->children.push_back(std::move(child));
  }
  s.objects.push_back(std::move(group));
}

void Redraw(benchmark::State& state, bool full, int32_t selected = 0) {
  testing::DesignViewFixture f(1280, 800);
  LabelState& s = f.view.State();
  s.stock.ShapeWidth = 4.0f, s.stock.ShapeHeight = 6.0f;
  if (full) FillLabel(s);
  f.view.ApplyLabelStock();
  f.view.OnCmdMsg(ID_VIEW_ZOOM100, nullptr);
  if (selected > 0) {
    f.view.OnCmdMsg(ID_TOOL_SELECT, nullptr);
    for (int32_t i = 0; i < selected && i < int32_t(s.objects.size()); ++i) s.selection.push_back(i * 4);
    s.currentObject = s.selection.back();
    f.view.m_mouseState = 13;
  }
  Bitmap window(1280, 800, 96.0, 96.0);
  for (auto _ : state) {
    Graphics g(window);
    f.view.OnDraw(g);
    benchmark::DoNotOptimize(window.GetSurface());
  }
  state.counters["objects"] = double(s.objects.size());
  state.counters["selected"] = double(s.selection.size());
}

void BM_RedrawEmptyLabel(benchmark::State& state) { Redraw(state, false); }
void BM_RedrawLabelWith100Objects(benchmark::State& state) { Redraw(state, true); }
void BM_RedrawLabelWith20SelectedObjects(benchmark::State& state) { Redraw(state, true, 20); }

BENCHMARK(BM_RedrawEmptyLabel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawLabelWith100Objects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawLabelWith20SelectedObjects)->Unit(benchmark::kMillisecond);

}  // namespace
