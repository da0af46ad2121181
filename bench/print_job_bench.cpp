// The headline print job: `zentagra -p label.lbx -ff=labels.pdf -num=10000` without a display, 10,000 labels of
// one text line and one Code 128 from a counter, 30 to a Letter sheet (3 across, 10 down), through the whole
// program: start-up, the label file, job preparation, the page loop and the PDF file. Beside it, in the same
// run, a bare Cairo and Pango loop writes the same text lines and bars to the same pages; the benchmark reports
// both times (target: the job under 2 s). Jobs of 1,000, 10,000 and 100,000 labels each run in a forked child
// whose peak resident memory wait4 reports (target: under 200 MB and flat across the sizes).
//
// Every job runs in a child of its own: the program's start-up and the font machinery stay out of this
// process, so each child starts from the same clean state.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/label_app.h"
#include "barcode/symbology_table.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "platform/framework/window_runtime.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kLabels = 10000;
constexpr int kAcross = 3, kDown = 10, kPerPage = kAcross * kDown;
constexpr double kPageWidthIn = 8.5, kPageHeightIn = 11.0;

const char* const kTemplate =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs24 Serial "
    "<TextObject>\\par}";

// The 30-up Letter sheet: 2.625 x 1 in labels, a serial as text over the same serial as Code 128.
zt::LabelState Letter30() {
  zt::LabelState label;
  zt::CLabelStockTemplate& s = label.stock;
  s.PaperOrientation = 'P';
  s.PaperWidth = 8.5f, s.PaperHeight = 11.0f;
  s.NumberOfColumns = kAcross, s.NumberOfRows = kDown;
  s.LeftMarginSpacing = 0.1875f, s.TopMarginSpacing = 0.5f;
  s.ColumnSpacing = 0.125f, s.RowSpacing = 0.0f;
  s.ShapeType = 'R', s.regionCount = 0;
  s.ShapeWidth = 2.625f, s.ShapeHeight = 1.0f;
  s.HasBackground = 0;
  auto text = std::make_unique<zt::CLabelObject>();
  text->kind = zt::kindText;
  text->left = 144, text->top = -100, text->width = 3400, text->height = -360;
  text->dataSource = zt::sourceCounter;
  text->textTemplate = kTemplate;
  text->textFitMode = 1;
  text->counterWidth = 6;
  auto barcode = std::make_unique<zt::CLabelObject>();
  barcode->kind = zt::kindBarcode;
  barcode->left = 144, barcode->top = -500, barcode->width = 3000, barcode->height = -800;
  barcode->symbology = zt::kSymCode128;
  barcode->dataSource = zt::sourceCounter;
  barcode->counterWidth = 6;
  barcode->moduleWidth = 14 / 1440.0;
  barcode->moduleWidthShown = barcode->moduleWidth;
  barcode->hrShowText = 0;
  label.objects.push_back(std::move(text));
  label.objects.push_back(std::move(barcode));
  label.printOptions.recordGrouping = 0;
  return label;
}

// A folder of its own for the program's settings and files, with the label in it.
struct Workspace {
  fs::path folder;
  Workspace() {
    std::string pattern = (fs::temp_directory_path() / "zentagra-print-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    zt::testing::WriteBytes((folder / "label.lbx").string(), zt::testing::LabelFileBytes(Letter30()));
  }
  ~Workspace() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

struct ChildResult {
  bool ok = false;
  double seconds = 0;
  double peakMiB = 0;
};

// Runs work in a forked child; it reports its own time through a pipe, its exit code and peak memory come
// from wait4.
ChildResult RunInChild(const std::function<bool()>& work) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    close(channel[0]);
    const auto start = Clock::now();
    const bool ok = work();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (write(channel[1], &seconds, sizeof seconds) != sizeof seconds) _exit(3);
    _exit(ok ? 0 : 2);
  }
  close(channel[1]);
  ChildResult result;
  if (read(channel[0], &result.seconds, sizeof result.seconds) != sizeof result.seconds) result.seconds = 0;
  close(channel[0]);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  result.peakMiB = double(usage.ru_maxrss) / 1024.0;
  return result;
}

// The program as a script starts it: `zentagra -p label.lbx -ff=labels.pdf -num=N`, no display. NUM= stops at
// 99,999: a larger job takes its number of labels from the label file.
bool PrintJob(const Workspace& w, int labels) {
  if (labels > 99999) {
    zt::LabelState big = Letter30();
    big.printOptions.numberOfLabels = labels;
    zt::testing::WriteBytes((w.folder / "label.lbx").string(), zt::testing::LabelFileBytes(big));
  }
  setenv("ZENTAGRA_HOME", (w.folder / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (w.folder / "config").c_str(), 1);
  setenv("CUPS_SERVER", (w.folder / "no-cups.sock").c_str(), 1);
  unsetenv("DISPLAY");
  const std::string label = (w.folder / "label.lbx").string();
  const std::string output = "-ff=" + (w.folder / "labels.pdf").string();
  const std::string count = "-num=" + std::to_string(labels);
  std::vector<const char*> argv{"zentagra", "-p", label.c_str(), output.c_str()};
  if (labels <= 99999) argv.push_back(count.c_str());
  zt::CLabelApp app;
  zt::CHeadlessRuntime runtime;
  return app.Run(runtime, int(argv.size()), argv.data()) == 0 && fs::file_size(w.folder / "labels.pdf") > 0;
}

// The same pages drawn straight with Cairo and Pango: per label the text line and the bars of its symbol.
// The bars are those of Code 128 for the serial, worked out by a plain encoder of the symbol's patterns here so
// that nothing of the program runs in this loop.
const char* const kCode128Patterns[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// Module widths of Code 128 set C for an even count of digits.
std::string Code128Widths(const std::string& digits) {
  std::vector<int> codes{105};
  for (size_t i = 0; i + 1 < digits.size(); i += 2) codes.push_back((digits[i] - '0') * 10 + (digits[i + 1] - '0'));
  int sum = codes[0];
  for (size_t i = 1; i < codes.size(); ++i) sum += codes[i] * int(i);
  codes.push_back(sum % 103);
  codes.push_back(106);
  std::string widths;
  for (int c : codes) widths += kCode128Patterns[c];
  return widths;
}

bool BareLoop(const Workspace& w, int labels) {
  const std::string path = (w.folder / "bare.pdf").string();
  cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), kPageWidthIn * 72, kPageHeightIn * 72);
  cairo_t* cr = cairo_create(pdf);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Arial");
  pango_font_description_set_absolute_size(font, 240 * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  for (int i = 0; i < labels; ++i) {
    if (i > 0 && i % kPerPage == 0) cairo_show_page(cr);
    const int cell = i % kPerPage;
    char serial[16];
    std::snprintf(serial, sizeof serial, "%06d", i + 1);
    cairo_save(cr);
    cairo_scale(cr, 72.0 / 1440, 72.0 / 1440);
    cairo_translate(cr, 270 + (cell % kAcross) * 3960 + 144, 720 + (cell / kAcross) * 1440 + 100);
    pango_cairo_update_layout(cr, layout);
    pango_layout_set_text(layout, (std::string("Serial ") + serial).c_str(), -1);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_translate(cr, 0, 400);
    double x = 0;
    bool bar = true;
    for (char m : Code128Widths(serial)) {
      const double width = (m - '0') * 14.0;
      if (bar) cairo_rectangle(cr, x, 0, width, 800);
      x += width;
      bar = !bar;
    }
    cairo_fill(cr);
    cairo_restore(cr);
  }
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(pdf);
  return fs::file_size(path) > 0;
}

// Target: the job under 2 s; reported beside the bare loop.
void BM_PrintJobToPdf(benchmark::State& state) {
  Workspace w;
  // The first start of the program seeds its folder (sample database, label stocks); an installation has
  // done that long before its print jobs run.
  if (!RunInChild([&] { return PrintJob(w, 1); }).ok) {
    state.SkipWithError("the first job did not write its file");
    return;
  }
  double ours = 0, bare = 0;
  for (auto _ : state) {
    const ChildResult b = RunInChild([&] { return BareLoop(w, kLabels); });
    const ChildResult o = RunInChild([&] { return PrintJob(w, kLabels); });
    if (!b.ok || !o.ok) {
      state.SkipWithError("a job did not write its file");
      return;
    }
    bare += b.seconds;
    ours += o.seconds;
  }
  state.counters["ms_job"] = ours * 1000 / double(state.iterations());
  state.counters["ms_bare"] = bare * 1000 / double(state.iterations());
  state.counters["x_bare"] = ours / bare;
}
BENCHMARK(BM_PrintJobToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// Target: under 200 MB and flat from 1,000 to 100,000 labels.
void BM_PrintJobPeakMemory(benchmark::State& state) {
  Workspace w;
  ChildResult result;
  for (auto _ : state) {
    result = RunInChild([&] { return PrintJob(w, int(state.range(0))); });
    if (!result.ok) {
      state.SkipWithError("the job did not write its file");
      return;
    }
  }
  state.counters["peak_MiB"] = result.peakMiB;
  state.counters["ms_job"] = result.seconds * 1000;
}
BENCHMARK(BM_PrintJobPeakMemory)->Arg(1000)->Arg(kLabels)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
