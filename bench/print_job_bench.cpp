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
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/label_app.h"
#include "bench/bare_sheet_loop.h"
#include "bench/child_run.h"
#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "platform/framework/window_runtime.h"

namespace {

namespace fs = std::filesystem;
using zt::bench::ChildResult;
using zt::bench::RunInChild;

constexpr int kLabels = 10000;
constexpr int kAcross = 3, kDown = 10;

const char* const kTemplate =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs24 Serial "
    "<TextObject>\\par}";

// The 30-up Letter sheet: 2.625 x 1 in labels, a serial as text over the same serial as Code 128. nearEdge: the
// Code 128 shows its text and stands a fiftieth of an inch from the label's left edge, where the check must look at
// where its ink falls.
zt::LabelState Letter30(bool nearEdge = false) {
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
  barcode->hrShowText = nearEdge ? 1 : 0;
  if (nearEdge) barcode->left = 29;
  label.objects.push_back(std::move(text));
  label.objects.push_back(std::move(barcode));
  label.printOptions.recordGrouping = 0;
  return label;
}

// A folder of its own for the program's settings and files, with the label in it.
struct Workspace {
  fs::path folder;
  explicit Workspace(bool nearEdge = false) {
    std::string pattern = (fs::temp_directory_path() / "zentagra-print-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    zt::testing::WriteBytes((folder / "label.lbx").string(), zt::testing::LabelFileBytes(Letter30(nearEdge)));
  }
  ~Workspace() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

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

// The same pages drawn straight with Cairo and Pango; withDigits: the symbol's text under its bars too, at the
// size a new barcode's text has.
bool BareLoop(const Workspace& w, int labels, bool withDigits = false) {
  return zt::bench::BareSheetLoop((w.folder / "bare.pdf").string(), labels, 240,
                                  [](int i, std::string& text, std::string& digits) {
                                    char serial[16];
                                    std::snprintf(serial, sizeof serial, "%06d", i + 1);
                                    digits = serial;
                                    text = std::string("Serial ") + serial;
                                  },
                                  withDigits ? 180 : 0);
}

// Targets: the job under 2 s, and its user CPU at most the bare loop's (cpu_x_bare: the least of the rounds of
// each, run in turn).
void BM_PrintJobToPdf(benchmark::State& state) {
  Workspace w;
  // The first start of the program seeds its folder (sample database, label stocks); an installation has
  // done that long before its print jobs run.
  if (!RunInChild([&] { return PrintJob(w, 1); }).ok) {
    state.SkipWithError("the first job did not write its file");
    return;
  }
  zt::bench::AgainstFloor run;
  for (auto _ : state) {
    run = zt::bench::RunAgainstFloor([&] { return PrintJob(w, kLabels); }, [&] { return BareLoop(w, kLabels); });
    if (!run.ok) {
      state.SkipWithError("a job did not write its file");
      return;
    }
  }
  state.counters["ms_job"] = run.job.seconds * 1000;
  state.counters["ms_bare"] = run.floor.seconds * 1000;
  state.counters["cpu_s_job"] = run.job.userSeconds;
  state.counters["cpu_s_bare"] = run.floor.userSeconds;
  state.counters["cpu_x_bare"] = run.Ratio();
}
BENCHMARK(BM_PrintJobToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same job with the Code 128's text shown and the symbol near the label's edge: the print's check lays each
// symbol out on the page it prints on, and the drawing paints what was judged. Target: one symbol built a
// label (builds_per_label) and the job within 1.3 times the bare loop.
void BM_PrintJobNearAnEdge(benchmark::State& state) {
  Workspace w(true);
  if (!RunInChild([&] { return PrintJob(w, 1); }).ok) {
    state.SkipWithError("the first job did not write its file");
    return;
  }
  double ours = 0, bare = 0, builds = 0;
  for (auto _ : state) {
    const ChildResult b = RunInChild([&] { return BareLoop(w, kLabels, true); });
    const ChildResult o = RunInChild([&] { return PrintJob(w, kLabels); },
                                     [] { return double(CBarcodeGenerator::SymbolBuilds()); });
    if (!b.ok || !o.ok) {
      state.SkipWithError("a job did not write its file");
      return;
    }
    bare += b.seconds;
    ours += o.seconds;
    builds = o.reported;
  }
  state.counters["ms_job"] = ours * 1000 / double(state.iterations());
  state.counters["ms_bare"] = bare * 1000 / double(state.iterations());
  state.counters["x_bare"] = ours / bare;
  state.counters["builds_per_label"] = builds / kLabels;
}
BENCHMARK(BM_PrintJobNearAnEdge)->Unit(benchmark::kMillisecond)->Iterations(1);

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
