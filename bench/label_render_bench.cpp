// Labels rendered as a print run does it: 10,000 labels, each a Counter text object and a Code 128 barcode
// object evaluated for its label and drawn, 30 labels (3 across, 10 down) to a Letter page, into one PDF file.
// In the same run a bare Cairo and Pango loop writes the same text line and the same bars to the same pages;
// the benchmark reports the ratio to it (target: at most 2) and the peak memory of runs of 1,000 and 10,000
// labels (target: flat, well under 200 MB).
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "bench/peak_memory.h"
#include "model/label_object.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kLabels = 10000;
constexpr int kAcross = 3, kDown = 10, kPerPage = kAcross * kDown;
constexpr double kPageWidthIn = 8.5, kPageHeightIn = 11.0;
// A 2.625 by 1 inch label of a 30-up Letter sheet, with its margins and gap, in twips.
constexpr int32_t kLabelWidth = 3780, kLabelHeight = 1440, kLeftMargin = 270, kTopMargin = 720, kGap = 180;
constexpr int32_t kModule = 14;  // twips: two dots at 203 dpi
constexpr int32_t kBarHeight = 600;

const char* const kTemplate =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs24 Serial "
    "<TextObject>\\par}";

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The label: a serial number as text over the same serial as a Code 128 symbol.
struct Label {
  std::unique_ptr<zt::CLabelObject> text = std::make_unique<zt::CLabelObject>();
  std::unique_ptr<zt::CLabelObject> barcode = std::make_unique<zt::CLabelObject>();
  Label() {
    text->kind = zt::kindText;
    text->left = 144, text->top = -144, text->width = 3400, text->height = -360;
    text->dataSource = zt::sourceCounter;
    text->textTemplate = kTemplate;
    text->textFitMode = 1;
    text->counterWidth = 8;
    barcode->kind = zt::kindBarcode;
    barcode->left = 144, barcode->top = -560, barcode->width = 3000, barcode->height = -kBarHeight;
    barcode->symbology = zt::kSymCode128;
    barcode->dataSource = zt::sourceCounter;
    barcode->counterWidth = 8;
    barcode->moduleWidth = kModule / 1440.0;
    barcode->moduleWidthShown = barcode->moduleWidth;
    barcode->hrShowText = 0;
  }
};

// The cell of label i on its page: the label's top-left corner in page twips, y up from the page's top.
void CellOrigin(int i, double& x, double& y) {
  const int cell = i % kPerPage;
  x = kLeftMargin + (cell % kAcross) * (kLabelWidth + kGap);
  y = -(kTopMargin + (cell / kAcross) * kLabelHeight);
}

double RenderLabels(int count, const std::string& path) {
  const auto start = Clock::now();
  Label label;
  auto doc = zt::PageDocument::CreateFile(zt::PageDocument::Kind::Pdf, path, kPageWidthIn, kPageHeightIn);
  if (!doc) std::abort();
  zt::Graphics* page = nullptr;
  for (int i = 0; i < count; ++i) {
    if (i % kPerPage == 0) {
      if (page) doc->EndPage();
      page = &doc->BeginPage(kPageWidthIn, kPageHeightIn);
      page->SetTwipsWorld(0, true);
    }
    const int labelNumber = i + 1;
    label.text->EvaluateForLabel(labelNumber, labelNumber, 0);
    label.barcode->EvaluateForLabel(labelNumber, labelNumber, 0);
    double x = 0, y = 0;
    CellOrigin(i, x, y);
    const zt::Matrix base = page->GetTransform();
    page->SetTransform(zt::Matrix(1, 0, 0, 1, x, y) * base);
    label.text->Draw(nullptr, 0, 0, 0, *page, 0, 0, nullptr, labelNumber, 1, 0);
    label.barcode->Draw(nullptr, 0, 0, 0, *page, 0, 0, nullptr, labelNumber, 1, 0);
    page->SetTransform(base);
  }
  doc->Finish();
  return Seconds(start);
}

// The bars of each label's symbol, found by drawing it once at a pixel a twip: left and width in twips from
// the object's left edge. The object is a strip a few twips high just below the origin.
using Bars = std::vector<std::pair<int32_t, int32_t>>;
Bars BarsOf(zt::CLabelObject& barcode, int labelNumber) {
  zt::Bitmap bitmap(4000, 12, 1440.0, 1440.0);
  zt::Graphics g(bitmap);
  g.Clear(zt::Color::White());
  g.SetTwipsWorld(0, true);
  g.SetTransform(zt::Matrix(1, 0, 0, 1, -barcode.left, 0) * g.GetTransform());
  barcode.Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, labelNumber, 1, 0);
  auto dark = [&](int x) { return bitmap.GetPixel(x, 5).GetR() < 128; };
  Bars bars;
  for (int x = 0; x < bitmap.GetWidth();) {
    if (!dark(x)) {
      ++x;
      continue;
    }
    int end = x;
    while (end < bitmap.GetWidth() && dark(end)) ++end;
    bars.emplace_back(x, end - x);
    x = end;
  }
  return bars;
}

// What the bare loop draws: the text line and the bars of every label, worked out before it starts.
struct Prepared {
  std::vector<std::string> lines;
  std::vector<Bars> bars;
};

Prepared Prepare(int count) {
  Prepared p;
  Label label;
  label.barcode->top = -1, label.barcode->height = -8;
  for (int i = 0; i < count; ++i) {
    label.barcode->EvaluateForLabel(i + 1, i + 1, 0);
    p.lines.push_back("Serial " + label.barcode->GetEvaluatedText());
    p.bars.push_back(BarsOf(*label.barcode, i + 1));
  }
  return p;
}

double BareLoop(const Prepared& p, const std::string& path) {
  const auto start = Clock::now();
  cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), kPageWidthIn * 72, kPageHeightIn * 72);
  cairo_t* cr = cairo_create(pdf);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Arial");
  pango_font_description_set_absolute_size(font, 240 * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  for (size_t i = 0; i < p.lines.size(); ++i) {
    if (i > 0 && i % kPerPage == 0) cairo_show_page(cr);
    double x = 0, y = 0;
    CellOrigin(int(i), x, y);
    cairo_save(cr);
    cairo_scale(cr, 72.0 / 1440, 72.0 / 1440);
    cairo_translate(cr, x + 144, -y + 144);
    pango_cairo_update_layout(cr, layout);
    pango_layout_set_text(layout, p.lines[i].c_str(), -1);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_translate(cr, 0, 416);
    for (auto [left, width] : p.bars[i]) cairo_rectangle(cr, left, 0, width, kBarHeight);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(pdf);
  return Seconds(start);
}

// Target: at most 2x the bare loop.
void BM_LabelsToPdf(benchmark::State& state) {
  const Prepared prepared = Prepare(kLabels);
  for (const Bars& b : prepared.bars)
    if (b.empty()) {
      state.SkipWithError("a label's symbol showed no bars");
      return;
    }
  const std::string ours = (fs::temp_directory_path() / "zentagra_label_render.pdf").string();
  const std::string bare = (fs::temp_directory_path() / "zentagra_label_render_bare.pdf").string();
  double oursSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    bareSeconds += BareLoop(prepared, bare);
    oursSeconds += RenderLabels(kLabels, ours);
  }
  state.counters["ms_ours"] = oursSeconds * 1000 / double(state.iterations());
  state.counters["ms_bare"] = bareSeconds * 1000 / double(state.iterations());
  state.counters["x_bare"] = oursSeconds / bareSeconds;
  fs::remove(ours);
  fs::remove(bare);
}
BENCHMARK(BM_LabelsToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// Target: the same peak after 1,000 and after 10,000 labels, well under 200 MB.
void BM_PeakMemory(benchmark::State& state) {
  const std::string path = (fs::temp_directory_path() / "zentagra_label_render_memory.pdf").string();
  double peak = 0;
  for (auto _ : state) {
    zt::bench::ResetPeakMemory();
    RenderLabels(int(state.range(0)), path);
    peak = zt::bench::PeakMemoryMiB();
  }
  fs::remove(path);
  state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_PeakMemory)->Arg(1000)->Arg(kLabels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
