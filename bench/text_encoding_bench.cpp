// Text files of 200 MB read as a label's data source: one of UTF-8 whose very last byte is not UTF-8 (refused,
// naming that byte, before any record is read) and the same file valid throughout (its records walked). Beside
// them, in the same run, reading the file's bytes alone. Each open runs in a child process so that its peak is
// its own.
// Target: the refusal within 2x of reading the bytes (counter x_read), both in memory that does not grow with
// the file (peak_MiB under 64), as the reader never holds the file whole. And the text conversions of the core
// over 100 MB of mixed text (UTF-8 checks, Windows-1252 to UTF-8, letter counts) at memory speed: counter
// MB_per_s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/child_run.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"

namespace {

constexpr size_t kFileBytes = 200u << 20;

// The folder with mixed.csv (the last byte bad) and valid.csv, made once per run and removed at its end.
struct BenchFiles {
  BenchFiles() {
    if (!mkdtemp(folder.data())) std::abort();
    std::string chunk = "Name,Code\r\n";
    std::string lines;
    for (int i = 0; lines.size() < (1u << 20); ++i)
      lines += "\u0141\u00F3d\u017A \u4E2D " + std::to_string(i) + ",A" + std::to_string(i) + "\r\n";
    for (const char* name : {"valid.csv", "mixed.csv"}) {
      std::ofstream out(folder + "/" + name, std::ios::binary);
      out << chunk;
      for (size_t written = chunk.size(); written < kFileBytes; written += lines.size()) out << lines;
      if (std::string(name) == "mixed.csv") out << "caf\xE9\r\n";
    }
    connect = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + ";Extended Properties=\"text;HDR=Yes;\"";
  }
  ~BenchFiles() { std::filesystem::remove_all(folder); }
  std::string folder = (std::filesystem::temp_directory_path() / "zt-textbench-XXXXXX").string();
  std::string connect;
};

const BenchFiles& Files() {
  static BenchFiles files;
  return files;
}

bool ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string piece(1 << 20, '\0');
  size_t total = 0;
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0)
    total += static_cast<size_t>(in.gcount());
  return total >= kFileBytes;
}

// True when the source refuses the file naming its encoding.
bool OpenRefused() {
  zt::CRecordingMessages messages;
  zt::ScopedUserMessages scope(messages);
  zt::CAdoDatabase db;
  if (!db.Open(Files().connect)) return false;
  zt::CAdoRecordset rs(&db);
  return !rs.Open("mixed#csv", 2);
}

bool WalkValid() {
  zt::CRecordingMessages messages;
  zt::ScopedUserMessages scope(messages);
  zt::CAdoDatabase db;
  if (!db.Open(Files().connect)) return false;
  zt::CAdoRecordset rs(&db);
  if (!rs.Open("valid#csv", 2)) return false;
  std::string text;
  size_t rows = 0;
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) rows += rs.GetFieldText(0, text) ? 1 : 0;
  return rows > 0;
}

void BM_RefuseMixedFile(benchmark::State& state) {
  Files();
  for (auto _ : state) {
    const zt::bench::ChildResult read = zt::bench::RunInChild([] { return ReadBytes(Files().folder + "/mixed.csv"); });
    const zt::bench::ChildResult refused = zt::bench::RunInChild(OpenRefused);
    if (!read.ok || !refused.ok) state.SkipWithError("the mixed file was not refused");
    state.SetIterationTime(refused.seconds);
    state.counters["ms_read"] = read.seconds * 1000;
    state.counters["ms_refused"] = refused.seconds * 1000;
    state.counters["x_read"] = read.seconds > 0 ? refused.seconds / read.seconds : 0;
    state.counters["peak_MiB"] = refused.peakMiB;
  }
}

void BM_WalkValidFile(benchmark::State& state) {
  Files();
  for (auto _ : state) {
    const zt::bench::ChildResult walked = zt::bench::RunInChild(WalkValid);
    if (!walked.ok) state.SkipWithError("the valid file was not read");
    state.SetIterationTime(walked.seconds);
    state.counters["peak_MiB"] = walked.peakMiB;
  }
}

// The core's conversions over mixed text: mostly ASCII with letters of two, three and four bytes.
void BM_TextConversions(benchmark::State& state) {
  std::string text;
  while (text.size() < (100u << 20)) text += "Item 12345, \u0141\u00F3d\u017A \u4E2D \U0001F600 caf\u00E9\r\n";
  const std::string narrow(zt::CharsOf(zt::Cp1252BytesOf(text)));
  size_t bytes = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zt::IsValidUtf8(text));
    benchmark::DoNotOptimize(zt::CharacterCount(text));
    benchmark::DoNotOptimize(zt::Cp1252ToUtf8(narrow));
    benchmark::DoNotOptimize(zt::FindTextEncoding(zt::BytesViewOf(text)));
    bytes += 3 * text.size() + narrow.size();
  }
  state.counters["MB_per_s"] = benchmark::Counter(double(bytes) / (1 << 20), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_RefuseMixedFile)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_WalkValidFile)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_TextConversions)->Unit(benchmark::kMillisecond)->Iterations(3);
