// Unattended printing under a burst: another process writes 1,000 drop files into the watched folder of
// `zentagra -integration` (no display, the pause after each file left out) and every one prints on the socket
// queue of a private CUPS server, whose listener keeps each job's PDF; the values are read back from the PDFs, so
// a lost or doubled file shows. The time per job (from the burst to the last submission, divided by the files;
// target: under 20 ms) is reported beside a bare libcups submission of the same PDF, timed in the same run.
#include <benchmark/benchmark.h>
#include <cups/cups.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/integration_server.h"
#include "automation/scan_configuration.h"
#include "model/hostile_files_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kFiles = 1000;
constexpr int kBareSubmissions = 100;

void BM_DropFileBurst(benchmark::State& state) {
  zt::testing::PrivateCups cups;
  if (!zt::testing::PrivateCups::Installed() || !cups.Start("raw9100")) {
    state.SkipWithError("no private CUPS server");
    return;
  }
  std::string pattern = (fs::temp_directory_path() / "zentagra-drop-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  const fs::path folder = pattern;
  fs::create_directories(folder / "drop");
  const std::vector<uint8_t> label = zt::testing::LabelFileBytes(zt::testing::PromptItemLabel());
  zt::testing::WriteBytes((folder / "drop/label.lbx").string(), label);
  // The label integration mode opens at start.
  fs::create_directories(folder / "home/temp");
  zt::testing::WriteBytes((folder / "home/temp/defaultlabelprint.lbx").string(), label);
  zt::ScanConfiguration configuration;
  configuration.entries.push_back(std::make_unique<zt::CScanEntry>());
  configuration.entries[0]->m_strFolder = (folder / "drop").string();
  configuration.entries[0]->m_strFileMask = "*.dft";
  const std::vector<uint8_t> lbi = zt::WriteScanConfiguration(configuration);
  std::ofstream(folder / "server.lbi", std::ios::binary)
      .write(reinterpret_cast<const char*>(lbi.data()), std::streamsize(lbi.size()));

  double perJob = 0, bare = 0;
  size_t lost = 0, doubled = 0;
  for (auto _ : state) {
    const pid_t server = zt::bench::StartIntegrationServer(folder, folder / "server.lbi", folder / "drop", kFiles, 0);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const auto start = Clock::now();
    const pid_t writer = fork();
    if (writer == 0) {
      for (int i = 0; i < kFiles; ++i) {
        std::ofstream((folder / "drop" / ("burst-" + std::to_string(i) + ".dft")).string())
            << "*FORMAT,label.lbx\n*PRINTERNAME,raw9100\nItem,V" << i << "\n*PRINTLABEL\n";
      }
      _exit(0);
    }
    int status = 0;
    waitpid(writer, &status, 0);
    waitpid(server, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    perJob = seconds * 1000.0 / kFiles;

    // The queue sends on what it holds at its own pace: wait while it still does.
    for (size_t held = 0; !cups.WaitForSinkJobs(kFiles, 30) && cups.SinkJobs().size() > held;)
      held = cups.SinkJobs().size();
    const std::vector<std::string> jobs = cups.SinkJobs();
    std::multiset<std::string> texts;
    for (const std::string& job : jobs) texts.insert(zt::testing::PdfText(job));
    for (int i = 0; i < kFiles; ++i) {
      const size_t n = texts.count("ItemV" + std::to_string(i));
      lost += n == 0;
      doubled += n > 1;
    }

    // The same PDF straight through libcups, as many times, on the same queue.
    const std::string sample = jobs.empty() ? std::string() : jobs.front();
    const auto bareStart = Clock::now();
    for (int i = 0; i < kBareSubmissions && !sample.empty(); ++i)
      cupsPrintFile("raw9100", sample.c_str(), "bare", 0, nullptr);
    bare = std::chrono::duration<double>(Clock::now() - bareStart).count() * 1000.0 / kBareSubmissions;
  }
  state.counters["ms_per_job"] = perJob;
  state.counters["bare_libcups_ms"] = bare;
  state.counters["lost"] = double(lost);
  state.counters["doubled"] = double(doubled);
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_DropFileBurst)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
