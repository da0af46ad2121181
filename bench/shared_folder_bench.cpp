// Drop files per second through one watched folder drained by 1, 2 and 3 integration servers (no display, each
// with a home and an output folder of its own, the pause after each file as it ships): 600 files that print one
// label each into a PDF file. More servers should drain the same burst faster.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "bench/integration_server.h"
#include "automation/scan_configuration.h"
#include "model/hostile_files_testing.h"
#include "print/print_label_testing.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kFiles = 600;

// Server n: a home and an output folder of its own, the program's own pause after each file.
pid_t StartServer(const fs::path& folder, int n) {
  const fs::path home = folder / ("server" + std::to_string(n));
  fs::create_directories(home / "home/temp");
  fs::create_directories(home / "config/KLD-Zentagra");
  fs::create_directories(home / "out");
  std::ofstream(home / "config/KLD-Zentagra/settings.ini") << "[Printing]\nOutputFolder=" << (home / "out").string()
                                                           << "\n";
  fs::copy_file(folder / "drop/label.lbx", home / "home/temp/defaultlabelprint.lbx",
                fs::copy_options::overwrite_existing);
  return zt::bench::StartIntegrationServer(home, folder / "server.lbi", folder / "drop", kFiles, -1);
}

void BM_SharedFolder(benchmark::State& state) {
  const int servers = int(state.range(0));
  std::string pattern = (fs::temp_directory_path() / "zentagra-shared-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  const fs::path folder = pattern;
  fs::create_directories(folder / "drop");
  zt::testing::WriteBytes((folder / "drop/label.lbx").string(),
                          zt::testing::LabelFileBytes(zt::testing::PromptItemLabel()));
  zt::ScanConfiguration configuration;
  configuration.entries.push_back(std::make_unique<zt::CScanEntry>());
  configuration.entries[0]->m_strFolder = (folder / "drop").string();
  configuration.entries[0]->m_strFileMask = "*.dft";
  zt::testing::WriteBytes((folder / "server.lbi").string(), zt::WriteScanConfiguration(configuration));

  double perSecond = 0;
  for (auto _ : state) {
    for (const auto& e : fs::directory_iterator(folder / "drop"))
      if (e.path().extension() == ".old") fs::remove(e.path());
    std::vector<pid_t> pids;
    for (int n = 1; n <= servers; ++n) pids.push_back(StartServer(folder, n));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto start = Clock::now();
    for (int i = 0; i < kFiles; ++i) {
      const fs::path part = folder / ".part", path = folder / ("drop/v" + std::to_string(i) + ".dft");
      std::ofstream(part) << "*FORMAT,label.lbx\nItem,V" << i << "\n*PRINTTOFILE,v" << i << ".pdf\n*PRINTLABEL\n";
      fs::rename(part, path);
    }
    for (pid_t pid : pids) {
      int status = 0;
      waitpid(pid, &status, 0);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    perSecond = kFiles / seconds;
  }
  state.counters["files_per_s"] = perSecond;
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_SharedFolder)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
