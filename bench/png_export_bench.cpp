// Export As images: 10,000 labels of 2 x 1 in at 203 dpi, each a Code 128 of a counter ("ZT00000001" on) with its
// human-readable text, written as PNG files by the export's steps (evaluation, drawing, saving), against
// `zint --batch` writing the same symbols with their text as PNG files in the same run. Both write to one file
// system whose time for making files swings from run to run, so each side runs three times, in turn, on one
// processor (on a virtual machine their speeds differ), and its fastest run counts; cpu_x_zint compares the
// processor time (user and system) of those runs.
// Targets: x_zint at or below 1.5; user_x_zint, the least user CPU of the rounds of each, at or below 1.0.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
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

// Processor time of this process or of its finished children: user and system, and user alone.
struct Cpu {
  double all = 0, user = 0;
};
Cpu CpuSeconds(int who) {
  struct rusage usage {};
  getrusage(who, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), seconds(usage.ru_utime)};
}

struct Run {
  double seconds = 0, cpu = 0, user = 0;
};

Run Since(Clock::time_point start, Cpu before, int who) {
  const Cpu now = CpuSeconds(who);
  return {Seconds(start), now.all - before.all, now.user - before.user};
}

Run ExportPng(const fs::path& folder) {
  const zt::LabelState label = Code128Label();
  zt::PrintJobState job;
  zt::OneLabelContext context;
  context.evaluate = [&](int32_t record, int32_t labelNumber) {
    zt::EvaluateLabel(label.objects, job, record, labelNumber);
  };
  const auto start = Clock::now();
  const Cpu cpu = CpuSeconds(RUSAGE_SELF);
  zt::ImageExport exp;
  zt::BeginImageExport(exp, (folder / "label").string(), zt::exportPng, kDpi, kDpi, 1);
  while (zt::ExportStep(exp, label, context)) {
  }
  const Run run = Since(start, cpu, RUSAGE_SELF);
  return exp.failures.empty() ? run : Run{};
}

Run ZintPng(const fs::path& folder) {
  const fs::path input = folder / "input.txt";
  {
    std::ofstream out(input);
    for (int i = 0; i < kLabels; ++i) out << Data(i) << '\n';
  }
  // zint's scale 1 is two pixels a module, as ours.
  const std::string command = "zint --batch --filetype=PNG -b 20 --scale=1 -i '" + input.string() + "' -o '" +
                              (folder / "~~~~~.png").string() + "' >/dev/null 2>&1";
  const auto start = Clock::now();
  const Cpu cpu = CpuSeconds(RUSAGE_CHILDREN);
  if (std::system(command.c_str()) != 0) return {};
  return Since(start, cpu, RUSAGE_CHILDREN);
}

void BM_Code128LabelsAsPng(benchmark::State& state) {
  const char* asked = std::getenv("ZENTAGRA_BENCH_ROUNDS");
  const int kRounds = asked && std::atoi(asked) > 0 ? std::atoi(asked) : 3;
  const fs::path root = fs::temp_directory_path() / "zentagra_bench_png_export";
  Run ours{1e9, 1e9, 1e9}, zint{1e9, 1e9, 1e9};
  double oursUser = 1e9, zintUser = 1e9;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  sched_setaffinity(0, sizeof one, &one);  // zint's process inherits it
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      fs::remove_all(root);
      fs::create_directories(root / "ours");
      fs::create_directories(root / "zint");
      const Run z = ZintPng(root / "zint");
      if (z.seconds <= 0) {
        state.SkipWithError("zint did not run (tools/install-deps installs it)");
        return;
      }
      const Run o = ExportPng(root / "ours");
      if (o.seconds <= 0) {
        state.SkipWithError("the export reported failed files");
        return;
      }
      if (z.seconds < zint.seconds) zint = z;
      if (o.seconds < ours.seconds) ours = o;
      zintUser = std::min(zintUser, z.user);
      oursUser = std::min(oursUser, o.user);
    }
  }
  fs::remove_all(root);
  state.counters["ms_ours"] = ours.seconds * 1000;
  state.counters["ms_zint"] = zint.seconds * 1000;
  state.counters["x_zint"] = ours.seconds / zint.seconds;
  state.counters["cpu_x_zint"] = ours.cpu / zint.cpu;
  state.counters["user_x_zint"] = oursUser / zintUser;  // the least user CPU of each side
}

}  // namespace

BENCHMARK(BM_Code128LabelsAsPng)->Iterations(1)->Unit(benchmark::kMillisecond);
