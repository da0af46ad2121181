// Opening the largest label files that the label's caps accept, through the document: kMaxLabelObjects
// objects of eight bytes each, and four blank PNG images whose pixels add up to kMaxLabelPixels. Both must open.
// Target: the peak memory of each open (counter peak_MB) stays under 300 MB. The empty label is the baseline
// of the same run.
// Each open runs in a child process, so that its peak is its own and not the high-water mark of earlier ones.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/hostile_files_testing.h"
#include "model/label_doc.h"
#include "model/label_read_context.h"
#include "platform/core/user_messages.h"

namespace {

struct OpenResult {
  double peakMegabytes = -1;
  bool opened = false;
};

OpenResult OpenInChild(const std::string& path) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    zt::CRecordingMessages messages;
    zt::ScopedUserMessages scope(messages);
    OpenResult result;
    {
      zt::CLabelDoc doc;
      result.opened = doc.OnOpenDocument(path);
      getrusage(RUSAGE_SELF, &after);
    }
    result.peakMegabytes = static_cast<double>(after.ru_maxrss - before.ru_maxrss) / 1024.0;
    ssize_t written = write(pipeFds[1], &result, sizeof result);
    _exit(written == sizeof result ? 0 : 1);
  }
  close(pipeFds[1]);
  OpenResult result;
  if (pid < 0 || read(pipeFds[0], &result, sizeof result) != sizeof result) result = {};
  close(pipeFds[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return result;
}

// The files are made once per run and removed at its end.
struct BenchFiles {
  BenchFiles() {
    if (!mkdtemp(folder.data())) std::abort();
    zt::testing::WriteBytes(folder + "/empty.lbx", zt::testing::LabelFileBytes(zt::LabelState()));
    zt::testing::WriteBytes(folder + "/objects.lbx",
                            zt::testing::ManyObjectsLabel(int32_t(zt::LabelReadContext::kMaxLabelObjects)));
    const auto side = uint32_t(std::sqrt(double(zt::LabelReadContext::kMaxLabelPixels / 4)));
    const std::vector<uint8_t> png = zt::testing::BlankPng(side, side);
    zt::testing::WriteBytes(folder + "/images.lbx", zt::testing::LabelWithImages({png, png, png, png}));
  }
  ~BenchFiles() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder = (std::filesystem::temp_directory_path() / "zentagra-bench-XXXXXX").string();
};

const std::string& Folder() {
  static BenchFiles files;
  return files.folder;
}

void Open(benchmark::State& state, const char* name) {
  const std::string path = Folder() + "/" + name;
  OpenResult result;
  for (auto _ : state) result = OpenInChild(path);
  state.counters["peak_MB"] = result.peakMegabytes;
  state.counters["opened"] = result.opened ? 1 : 0;
  if (result.peakMegabytes < 0) state.SkipWithError("the child process failed");
  else if (!result.opened) state.SkipWithError("the label did not open: the caps refuse it");
}

void BM_OpenEmptyLabel(benchmark::State& state) { Open(state, "empty.lbx"); }
void BM_OpenMostObjects(benchmark::State& state) { Open(state, "objects.lbx"); }
void BM_OpenMostImagePixels(benchmark::State& state) { Open(state, "images.lbx"); }
BENCHMARK(BM_OpenEmptyLabel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenMostObjects)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenMostImagePixels)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
