// Reading .xlsx workbooks through the database layer as a print job's source reads them: opened, its sheet walked
// forward with the text of every field taken. Workbooks of 1,000, 10,000 and 100,000 rows (strings in the shared
// table, as Excel writes them) walked whole, and the first record alone of a workbook of about 17 MB
// (425,000 rows of four columns). Each read runs in a child process of its own, so that its peak is its own.
// Targets: the walk's time proportional to its rows (ms_per_1000_rows alike at every size) and its memory
// proportional to what it keeps, not to the sheet (peak_MiB flat); the first record of the large workbook in a
// fraction of a second, however many rows follow it (ms_read).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/child_run.h"
#include "bench/item_workbook.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"

namespace {

namespace fs = std::filesystem;

struct Workspace {
  Workspace() {
    if (!mkdtemp(folder.data())) std::abort();
  }
  ~Workspace() { fs::remove_all(folder); }
  // Written once per run, in a child: the writer's pages would otherwise count in every later child's peak.
  std::string Book(int rows, bool notes) {
    const std::string path = folder + "/items" + std::to_string(rows) + (notes ? "n" : "") + ".xlsx";
    if (!fs::exists(path) &&
        !zt::bench::RunInChild([&] { return zt::bench::WriteItemWorkbook(path, rows, true, notes); }).ok)
      std::abort();
    return path;
  }
  std::string folder = (fs::temp_directory_path() / "zt-xlsxbench-XXXXXX").string();
};

Workspace& Files() {
  static Workspace w;
  return w;
}

// Opens the sheet as a job's source does and walks up to `most` records; true when it read as many as expected.
bool Walk(const std::string& path, long most, long expected) {
  zt::CRecordingMessages messages;
  zt::ScopedUserMessages scope(messages);
  zt::CAdoDatabase db;
  if (!db.Open("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + path +
               ";Extended Properties=\"Excel 12.0;HDR=Yes;IMEX=1\""))
    return false;
  zt::CAdoRecordset rs(&db);
  rs.SetForwardOnly(true);
  if (!rs.Open("Items$", 2)) return false;
  std::string text;
  long walked = 0;
  for (rs.MoveFirst(); !rs.IsEof() && walked < most; rs.MoveNext(), ++walked)
    for (int c = 0; c < rs.GetFieldCount(); ++c) rs.GetFieldText(c, text);
  return walked == expected;
}

void Report(benchmark::State& state, const zt::bench::ChildResult& result, const std::string& path) {
  if (!result.ok) state.SkipWithError("the walk did not read the sheet as it should");
  state.counters["ms_read"] = result.seconds * 1000;
  state.counters["cpu_s"] = result.cpuSeconds;
  state.counters["peak_MiB"] = result.peakMiB;
  state.counters["workbook_MB"] = double(fs::file_size(path)) / 1e6;
}

void BM_XlsxWalk(benchmark::State& state) {
  const int rows = int(state.range(0));
  const std::string path = Files().Book(rows, false);
  zt::bench::ChildResult result;
  for (auto _ : state) result = zt::bench::RunInChild([&] { return Walk(path, rows, rows); });
  Report(state, result, path);
  state.counters["ms_per_1000_rows"] = result.seconds * 1e6 / rows;
}
BENCHMARK(BM_XlsxWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_XlsxFirstRecordOfLarge(benchmark::State& state) {
  const std::string path = Files().Book(zt::bench::kLargeItemRows, true);
  zt::bench::ChildResult result;
  for (auto _ : state) result = zt::bench::RunInChild([&] { return Walk(path, 1, 1); });
  Report(state, result, path);
}
BENCHMARK(BM_XlsxFirstRecordOfLarge)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
