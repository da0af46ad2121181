// Peak memory of a command-line job whose prompt file repeats its answers by quantity lines: one answer line and
// 2,000 lines of "~*QUANT,99999~" (30 KB, two hundred million answer sets). Target: under 100 MB, the same as the
// job with the answer line alone, which the same run measures beside it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/label_app.h"
#include "model/hostile_files_testing.h"
#include "platform/framework/window_runtime.h"
#include "print/print_label_testing.h"

namespace {

namespace fs = std::filesystem;

// The job in a child of its own, so that its peak is its own; the child's peak resident memory in MiB.
double JobPeakMiB(const fs::path& folder, const fs::path& values) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("ZENTAGRA_HOME", (folder / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    unsetenv("DISPLAY");
    const std::string label = (folder / "label.lbx").string(), out = "-ff=" + (folder / "out.pdf").string();
    const std::string prompts = "-promptfile=" + values.string();
    std::vector<const char*> argv{"zentagra", "-p", label.c_str(), out.c_str(), prompts.c_str()};
    zt::CLabelApp app;
    zt::CHeadlessRuntime runtime;
    _exit(app.Run(runtime, int(argv.size()), argv.data()));
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return double(usage.ru_maxrss) / 1024.0;
}

void BM_PromptFileOfRepeats(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "zentagra-prompt-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  const fs::path folder = pattern;
  zt::testing::WriteBytes((folder / "label.lbx").string(),
                          zt::testing::LabelFileBytes(zt::testing::PromptItemLabel()));
  std::ofstream(folder / "one.txt") << "~Item,Widget~\n";
  {
    std::ofstream repeats(folder / "repeats.txt");
    repeats << "~Item,Widget~\n";
    for (int i = 0; i < 2000; ++i) repeats << "~*QUANT,99999~\n";
  }
  double repeats = 0, one = 0;
  for (auto _ : state) {
    repeats = JobPeakMiB(folder, folder / "repeats.txt");
    one = JobPeakMiB(folder, folder / "one.txt");
  }
  if (repeats < 0 || one < 0) state.SkipWithError("the job did not print");
  state.counters["peak_MiB"] = repeats;
  state.counters["one_line_peak_MiB"] = one;
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_PromptFileOfRepeats)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
