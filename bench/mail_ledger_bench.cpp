// Peak memory and time of a mailbox check's passes over a large ledger of saved messages: 26 MB of lines, each
// naming a message that a server deleted at a QUIT whose check was killed. The check reads it once keeping the ids
// of its own 20 messages, and rewrites it once keeping those. Each pass runs in a child of its own so that its peak
// is its own; the same run measures a child that only reads the file, as the baseline. Target: within a few MiB of
// the baseline, whatever the ledger's size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "automation/mail_ledger.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kMailbox = "alice@mail.example.org:995";

// The child's peak resident memory in MiB and its time in seconds.
void InChild(const std::function<void()>& pass, double* peak, double* seconds) {
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    pass();
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  *seconds = std::chrono::duration<double>(Clock::now() - start).count();
  *peak = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? double(usage.ru_maxrss) / 1024.0 : -1;
}

void BM_LargeLedger(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "zentagra-ledger-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  const fs::path folder = pattern;
  const std::string ledger = (folder / ".~EmailSaved.0").string();
  const size_t megabytes = size_t(state.range(0));
  std::set<std::string> present;
  for (int i = 0; i < 20; ++i) present.insert("present" + std::to_string(i));
  auto write = [&] {
    std::ofstream out(ledger, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 20; ++i) out << kMailbox << "\tpresent" << i << "\t.~EmailMsg" << i << ".part\n";
    for (size_t i = 0; size_t(out.tellp()) < megabytes * 1000 * 1000; ++i)
      out << kMailbox << "\tgone" << i << "\t.~EmailMsg" << (1000000 + i) << ".part\n";
  };
  double readPeak = 0, readTime = 0, rewritePeak = 0, rewriteTime = 0, basePeak = 0, baseTime = 0;
  for (auto _ : state) {
    write();
    InChild(
        [&] {
          std::ifstream in(ledger, std::ios::binary);
          char buffer[65536];
          while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
          }
        },
        &basePeak, &baseTime);
    InChild(
        [&] {
          size_t saved = 0;
          if (!zt::ForEachMailLedgerLine(ledger, kMailbox, [&](const zt::MailLedgerLine& line) {
                saved += present.count(line.uid);
              }) ||
              saved != present.size())
            _exit(1);
        },
        &readPeak, &readTime);
    InChild(
        [&] {
          if (!zt::RewriteMailLedger(ledger, kMailbox,
                                     [&](const zt::MailLedgerLine& line) { return present.count(line.uid) > 0; }))
            _exit(1);
        },
        &rewritePeak, &rewriteTime);
    if (fs::file_size(ledger) > 20 * 100) state.SkipWithError("the rewrite kept more than the 20 lines");
    state.SetIterationTime(readTime + rewriteTime);
  }
  fs::remove_all(folder);
  state.counters["baseline_MiB"] = basePeak;
  state.counters["read_MiB"] = readPeak;
  state.counters["rewrite_MiB"] = rewritePeak;
  state.counters["baseline_s"] = baseTime;
  state.counters["read_s"] = readTime;
  state.counters["rewrite_s"] = rewriteTime;
  state.counters["read_over_baseline_MiB"] = readPeak - basePeak;
}

BENCHMARK(BM_LargeLedger)->Arg(26)->Arg(52)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
