// A print run: 10,000 distinct labels of one barcode each, encoded and drawn through the generator into one PDF
// (a page a label) or into one PNG file a label, each against its anchor measured in the same run:
//   - PDF: a bare Cairo loop that draws the same symbols (bars as one path a symbol, a matrix as one image);
//   - PNG: `zint --batch` writing the same symbols as PNG files.
// Peak memory of a run of 1,000 labels, and of 100,000 when ZENTAGRA_BENCH_LARGE=1, shows it stays flat.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"
#include "bench/peak_memory.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

namespace {

using Clock = std::chrono::steady_clock;
using zt::kSymCode128;
using zt::kSymQRCode;
namespace fs = std::filesystem;

constexpr int kLabels = 10000;
constexpr int kDpi = 203;
constexpr double kLabelWidthIn = 2.0, kLabelHeightIn = 1.0;
constexpr int32_t kLinearModule = 14;  // twips: two dots at 203 dpi
constexpr int32_t kMatrixModule = 28;  // twips: four dots
constexpr int32_t kLeft = 144, kBottom = 144, kBarHeight = 1000;

std::string Code128Data(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "ZT%08d", 31337 * i % 100000000);
  return text;
}

std::string QrData(int i) {
  char text[64];
  std::snprintf(text, sizeof text, "https://zentagra.example/item/%07d", i);
  return text;
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

struct Label {
  int32_t symbology;
  int32_t module;
};
constexpr Label kCode128{kSymCode128, kLinearModule};
constexpr Label kQr{kSymQRCode, kMatrixModule};

void SetUp(CBarcodeGenerator& g, const Label& label, const std::string& data) {
  g.SetSymbology(label.symbology);
  g.SetModuleWidth(label.module);
  g.SetBarHeight(kBarHeight);
  g.SetData(data);
}

// One label through the generator, in twips with y up on a page or image one label big.
// width: the bounds' width a label object stores (0: not known yet, asked of the generator once).
void DrawLabel(zt::Graphics& graphics, CBarcodeGenerator& g, const Label& label, const std::string& data,
               const zt::SolidBrush& black, int32_t& width) {
  SetUp(g, label, data);
  BarcodeDrawParams params;
  params.graphics = &graphics;
  params.barBrush = &black;
  params.deviceResolution = kDpi;
  if (width == 0) {
    g.SetDrawParams(&params);
    int32_t h = 0;
    g.GetSymbolSize(width, h);
  }
  params.bounds = zt::RectL{kLeft, kBottom, kLeft + width - 1, kBottom + kBarHeight - 1};
  g.SetDrawParams(&params);
  if (label.symbology == kSymQRCode) benchmark::DoNotOptimize(g.IsDataTooLong());
  g.Draw("");
  g.SetDrawParams(nullptr);
}

// What the anchors draw: for each symbol the rectangles of its bars, or its module matrix as a 1-bit image
// (found by drawing it once, one pixel a twip or a module).
struct Symbol {
  std::vector<std::pair<int32_t, int32_t>> bars;  // left and width in twips
  cairo_surface_t* matrix = nullptr;
  int32_t side = 0;  // modules
};

Symbol Prepare(const Label& label, const std::string& data) {
  CBarcodeGenerator g;
  SetUp(g, label, data);
  int32_t w = 0, h = 0;
  BarcodeDrawParams sizing;
  sizing.deviceResolution = kDpi;
  g.SetDrawParams(&sizing);
  g.GetSymbolSize(w, h);
  g.SetDrawParams(nullptr);
  const bool matrix = label.symbology == kSymQRCode;
  const double pixelsPerTwip = matrix ? 1.0 / label.module : 1.0;
  zt::Bitmap bitmap(int(w * pixelsPerTwip), matrix ? int(h * pixelsPerTwip) : 1);
  {
    zt::Graphics graphics(bitmap);
    graphics.Clear(zt::Color::White());
    graphics.SetPageUnit(zt::Unit::Pixel);
    graphics.SetTransform(zt::Matrix(float(pixelsPerTwip), 0, 0, float(-pixelsPerTwip), 0, float(bitmap.GetHeight())));
    zt::SolidBrush black(zt::Color::Black());
    BarcodeDrawParams params;
    params.graphics = &graphics;
    params.barBrush = &black;
    params.deviceResolution = kDpi;
    params.bounds = zt::RectL{0, 0, w - 1, (matrix ? std::max(h, 1) : kBarHeight) - 1};
    g.SetDrawParams(&params);
    g.Draw("");
    g.SetDrawParams(nullptr);
  }
  auto dark = [&](int x, int y) { return bitmap.GetPixel(x, y).GetR() < 128; };
  Symbol s;
  if (!matrix) {
    for (int x = 0; x < bitmap.GetWidth();) {
      if (!dark(x, 0)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < bitmap.GetWidth() && dark(end, 0)) ++end;
      s.bars.emplace_back(x, end - x);
      x = end;
    }
    return s;
  }
  s.side = bitmap.GetWidth();
  s.matrix = cairo_image_surface_create(CAIRO_FORMAT_A1, s.side, bitmap.GetHeight());
  cairo_surface_flush(s.matrix);
  for (int y = 0; y < bitmap.GetHeight(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s.matrix) +
                                            y * cairo_image_surface_get_stride(s.matrix));
    for (int x = 0; x < s.side; ++x)
      if (dark(x, y)) row[x >> 5] |= 1u << (x & 31);
  }
  cairo_surface_mark_dirty(s.matrix);
  return s;
}

// The bare loop: the same symbols on the same pages, straight through Cairo.
double AnchorPdf(const std::vector<Symbol>& symbols, const std::string& path) {
  const auto start = Clock::now();
  cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), kLabelWidthIn * 72, kLabelHeightIn * 72);
  for (const Symbol& s : symbols) {
    cairo_t* cr = cairo_create(pdf);
    cairo_scale(cr, 72.0 / 1440, -72.0 / 1440);
    cairo_translate(cr, 0, -kLabelHeightIn * 1440);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    if (s.matrix) {
      cairo_translate(cr, kLeft, kBottom + s.side * kQr.module);
      cairo_scale(cr, kQr.module, -kQr.module);
      cairo_pattern_t* p = cairo_pattern_create_for_surface(s.matrix);
      cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
      cairo_mask(cr, p);
      cairo_pattern_destroy(p);
    } else {
      for (auto [x, w] : s.bars) cairo_rectangle(cr, kLeft + x, kBottom, w, kBarHeight);
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_show_page(pdf);
  }
  cairo_surface_destroy(pdf);
  return Seconds(start);
}

// Encode and draw through the generator, one page a label.
double GeneratorPdf(const Label& label, int count, std::string (*data)(int), const std::string& path) {
  const auto start = Clock::now();
  zt::SolidBrush black(zt::Color::Black());
  CBarcodeGenerator g;
  int32_t width = 0;
  auto doc = zt::PageDocument::CreateFile(zt::PageDocument::Kind::Pdf, path, kLabelWidthIn, kLabelHeightIn);
  for (int i = 0; i < count; ++i) {
    zt::Graphics& graphics = doc->BeginPage(kLabelWidthIn, kLabelHeightIn);
    graphics.SetTwipsWorld(kLabelHeightIn * 1440, true);
    DrawLabel(graphics, g, label, data(i), black, width);
    doc->EndPage();
  }
  doc->Finish();
  return Seconds(start);
}

void RunPdf(benchmark::State& state, const Label& label, std::string (*data)(int)) {
  std::vector<Symbol> symbols;
  for (int i = 0; i < kLabels; ++i) {
    symbols.push_back(Prepare(label, data(i)));
    if (symbols.back().bars.empty() && !symbols.back().matrix) {
      state.SkipWithError("the anchor found no bars to draw");
      return;
    }
  }
  const std::string ours = (fs::temp_directory_path() / "zentagra_bench_run.pdf").string();
  const std::string bare = (fs::temp_directory_path() / "zentagra_bench_anchor.pdf").string();
  double oursSeconds = 0, anchorSeconds = 0;
  for (auto _ : state) {
    anchorSeconds += AnchorPdf(symbols, bare);
    oursSeconds += GeneratorPdf(label, kLabels, data, ours);
  }
  for (Symbol& s : symbols)
    if (s.matrix) cairo_surface_destroy(s.matrix);
  state.counters["ms_ours"] = oursSeconds * 1000 / double(state.iterations());
  state.counters["ms_anchor"] = anchorSeconds * 1000 / double(state.iterations());
  state.counters["x_anchor"] = oursSeconds / anchorSeconds;
  fs::remove(ours);
  fs::remove(bare);
}

// Target: at most 1.5x a bare Cairo loop drawing the same bars as one path a symbol.
void BM_Code128Pdf(benchmark::State& state) { RunPdf(state, kCode128, Code128Data); }
// Target: at most 1.5x a bare Cairo loop drawing each symbol's matrix as one image.
void BM_QrPdf(benchmark::State& state) { RunPdf(state, kQr, QrData); }

// ---- PNG files

double GeneratorPng(const Label& label, std::string (*data)(int), const fs::path& folder) {
  const auto start = Clock::now();
  zt::SolidBrush black(zt::Color::Black());
  CBarcodeGenerator g;
  int32_t width = 0;
  zt::Bitmap bitmap(int(kLabelWidthIn * kDpi), int(kLabelHeightIn * kDpi), kDpi, kDpi);
  char name[32];
  for (int i = 0; i < kLabels; ++i) {
    {
      zt::Graphics graphics(bitmap);
      graphics.Clear(zt::Color::White());
      graphics.SetTwipsWorld(kLabelHeightIn * 1440, true);
      DrawLabel(graphics, g, label, data(i), black, width);
    }
    std::snprintf(name, sizeof name, "%05d.png", i + 1);
    if (!bitmap.Save((folder / name).string(), "image/png")) std::abort();
  }
  return Seconds(start);
}

double ZintPng(const char* symbology, const char* scale, std::string (*data)(int), const fs::path& folder) {
  const fs::path input = folder / "input.txt";
  {
    std::ofstream out(input);
    for (int i = 0; i < kLabels; ++i) out << data(i) << '\n';
  }
  const std::string command = std::string("zint --batch --notext --filetype=PNG -b ") + symbology +
                              " --scale=" + scale + " -i '" + input.string() + "' -o '" +
                              (folder / "~~~~~.png").string() + "' >/dev/null 2>&1";
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) return 0;
  return Seconds(start);
}

void RunPng(benchmark::State& state, const Label& label, std::string (*data)(int), const char* zintSymbology) {
  const fs::path root = fs::temp_directory_path() / "zentagra_bench_png";
  double oursSeconds = 0, zintSeconds = 0;
  for (auto _ : state) {
    fs::remove_all(root);
    fs::create_directories(root / "ours");
    fs::create_directories(root / "zint");
    // zint's scale 1 is two pixels a module: the same two dots (Code 128) and four dots (QR) as ours.
    zintSeconds += ZintPng(zintSymbology, label.symbology == kSymQRCode ? "2" : "1", data, root / "zint");
    oursSeconds += GeneratorPng(label, data, root / "ours");
  }
  fs::remove_all(root);
  if (zintSeconds <= 0) {
    state.SkipWithError("zint did not run (tools/install-deps installs it)");
    return;
  }
  state.counters["ms_ours"] = oursSeconds * 1000 / double(state.iterations());
  state.counters["ms_zint"] = zintSeconds * 1000 / double(state.iterations());
  state.counters["x_zint"] = oursSeconds / zintSeconds;
}

// Target: at most 1.2x `zint --batch` writing the same symbols as PNG files.
void BM_Code128PngFiles(benchmark::State& state) { RunPng(state, kCode128, Code128Data, "20"); }
// Target: at most 1.2x `zint --batch` writing the same symbols as PNG files.
void BM_QrPngFiles(benchmark::State& state) { RunPng(state, kQr, QrData, "58"); }

// ---- Memory

// Target: peak memory flat from 1,000 to 100,000 labels (the same MiB within a few).
void BM_PeakMemoryPdf(benchmark::State& state) {
  const int count = int(state.range(0));
  const std::string path = (fs::temp_directory_path() / "zentagra_bench_memory.pdf").string();
  double code128 = 0, qr = 0;
  for (auto _ : state) {
    zt::bench::ResetPeakMemory();
    GeneratorPdf(kCode128, count, Code128Data, path);
    code128 = zt::bench::PeakMemoryMiB();
    zt::bench::ResetPeakMemory();
    GeneratorPdf(kQr, count, QrData, path);
    qr = zt::bench::PeakMemoryMiB();
  }
  fs::remove(path);
  state.counters["peak_MiB_code128"] = code128;
  state.counters["peak_MiB_qr"] = qr;
}

bool LargeRuns() {
  const char* v = std::getenv("ZENTAGRA_BENCH_LARGE");
  return v && std::string(v) == "1";
}

}  // namespace

BENCHMARK(BM_Code128Pdf)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QrPdf)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Code128PngFiles)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QrPngFiles)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryPdf)->Iterations(1)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
  b->Arg(1000);
  if (LargeRuns()) b->Arg(100000);
});
