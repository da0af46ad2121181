// Export As images: 10,000 labels of 2 x 1 in at 203 dpi, each a Code 128 of a counter ("ZT00000001" on) with its
// human-readable text, written as PNG files by the export's steps (evaluation, drawing, saving), against
// `zint --batch` writing the same symbols with their text as PNG files in the same run.
// Target: x_zint at or below 1.5.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/label_state.h"
#include "print/evaluate_label.h"
#include "print/label_export.h"
#include "print/print_job_state.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kLabels = 10000;
constexpr int kDpi = 203;

std::string Data(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "ZT%08d", i + 1);
  return text;
}

zt::LabelState Code128Label() {
  zt::LabelState label;
  label.stock.ShapeWidth = 2.0f, label.stock.ShapeHeight = 1.0f;
  label.stock.CornerWidth = label.stock.CornerHeight = 0.0f;
  label.printOptions.numberOfLabels = kLabels;
  auto code = std::make_unique<zt::CLabelObject>();
  code->kind = zt::kindBarcode;
  code->symbology = zt::kSymCode128;
  code->dataSource = zt::sourceCounter;
  code->prefix = "ZT";
  code->counterWidth = 8;
  code->counterLimit = 99999999;
  code->left = 144, code->top = -144, code->width = 2600, code->height = -1000;
  code->moduleWidth = 14 / 1440.0;  // two dots
  code->moduleWidthShown = code->moduleWidth;
  code->hrShowText = 1;
  label.objects.push_back(std::move(code));
  return label;
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double ExportPng(const fs::path& folder) {
  const zt::LabelState label = Code128Label();
  zt::PrintJobState job;
  zt::OneLabelContext context;
  context.evaluate = [&](int32_t record, int32_t labelNumber) {
    zt::EvaluateLabel(label.objects, job, record, labelNumber);
  };
  const auto start = Clock::now();
  zt::ImageExport exp;
  zt::BeginImageExport(exp, (folder / "label").string(), zt::exportPng, kDpi, kDpi, 1);
  while (zt::ExportStep(exp, label, context)) {
  }
  const double seconds = Seconds(start);
  return exp.failures.empty() ? seconds : -1;
}

double ZintPng(const fs::path& folder) {
  const fs::path input = folder / "input.txt";
  {
    std::ofstream out(input);
    for (int i = 0; i < kLabels; ++i) out << Data(i) << '\n';
  }
  // zint's scale 1 is two pixels a module, as ours.
  const std::string command = "zint --batch --filetype=PNG -b 20 --scale=1 -i '" + input.string() + "' -o '" +
                              (folder / "~~~~~.png").string() + "' >/dev/null 2>&1";
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) return 0;
  return Seconds(start);
}

void BM_Code128LabelsAsPng(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / "zentagra_bench_png_export";
  double oursSeconds = 0, zintSeconds = 0;
  for (auto _ : state) {
    fs::remove_all(root);
    fs::create_directories(root / "ours");
    fs::create_directories(root / "zint");
    zintSeconds += ZintPng(root / "zint");
    const double ours = ExportPng(root / "ours");
    if (ours < 0) {
      state.SkipWithError("the export reported failed files");
      return;
    }
    oursSeconds += ours;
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

}  // namespace

BENCHMARK(BM_Code128LabelsAsPng)->Iterations(1)->Unit(benchmark::kMillisecond);
