// A merge job: `zentagra -p label.lbx -ff=labels.pdf` without a display, one label a record of a CSV file of
// 1,000, 10,000, 100,000 and (with ZENTAGRA_BENCH_LARGE=1) 1,000,000 rows, 30 to a Letter sheet: a 10 pt text of
// the record's name over a Code 128 of its code. Beside each, in the same run, a bare Cairo and Pango loop draws
// the same texts and bars on the same pages. Then `-records=1-1000` of the 100,000-row file, .xlsx workbooks of
// 1,000, 10,000 and 100,000 rows, their strings written in the cells, one of 100,000 rows (as Excel writes them)
// in the shared table, and `-records=1-1` of a workbook of about 17 MB (425,000 rows of four columns).
// Targets: every job's peak resident memory under 64 MiB; its time within 1.5x of the bare loop (x_bare), the
// same per label at every size (us_per_label, which is also ms per 1,000 rows); 1,000 records chosen from 100,000
// rows cost about what a file of 1,000 rows does; the one label of the large workbook in under 2 s (ms_job).
// Every job and loop runs in a child of its own, whose peak memory wait4 reports.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/label_app.h"
#include "bench/bare_sheet_loop.h"
#include "bench/child_run.h"
#include "bench/item_workbook.h"
#include "bench/merge_label.h"
#include "barcode/symbology_table.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "platform/framework/window_runtime.h"
#include "testsupport/pdf_info.h"

namespace {

namespace fs = std::filesystem;
using zt::bench::ChildResult;
using zt::bench::RunInChild;

using zt::bench::ItemRow;
using zt::bench::MergeLabel;

std::string TextSource(const fs::path& folder) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.string() +
         ";Extended Properties=\"text;HDR=Yes;FMT=Delimited\"";
}

std::string WorkbookSource(const fs::path& path) {
  return "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + path.string() +
         ";Extended Properties=\"Excel 12.0;HDR=Yes;IMEX=1\"";
}

// A folder of its own for the program's settings, the data and the labels; the data files are written once.
struct Workspace {
  fs::path folder;
  Workspace() {
    std::string pattern = (fs::temp_directory_path() / "zentagra-merge-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
  }
  ~Workspace() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // The CSV of the rows in a folder of its own, table "items#csv"; the label that merges it.
  fs::path Csv(int rows) {
    const fs::path data = folder / ("csv" + std::to_string(rows));
    const fs::path label = folder / ("csv" + std::to_string(rows) + ".lbx");
    if (fs::exists(label)) return label;
    if (!zt::bench::WriteItemCsv(data, rows)) std::abort();
    zt::testing::WriteBytes(label.string(), zt::testing::LabelFileBytes(MergeLabel(TextSource(data), "items#csv")));
    return label;
  }
  // notes: a fourth column of varied words, so that the package is as large as a real list of that many rows.
  fs::path Workbook(int rows, bool sharedStrings, bool notes = false) {
    const std::string stem = (sharedStrings ? "shared" : "book") + std::string(notes ? "notes" : "") +
                             std::to_string(rows);
    const fs::path book = folder / (stem + ".xlsx");
    const fs::path label = folder / (stem + ".lbx");
    if (fs::exists(label)) return label;
    // written in a child: the pages the writer takes would otherwise stay with this process and count in every
    // child's peak after it
    if (!RunInChild([&] { return zt::bench::WriteItemWorkbook(book.string(), rows, sharedStrings, notes); }).ok)
      std::abort();
    zt::testing::WriteBytes(label.string(), zt::testing::LabelFileBytes(MergeLabel(WorkbookSource(book), "Items$")));
    return label;
  }
};

// The program as a script starts it, the switches after the label and the output file.
bool PrintJob(const Workspace& w, const fs::path& label, const std::vector<std::string>& switches) {
  setenv("ZENTAGRA_HOME", (w.folder / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (w.folder / "config").c_str(), 1);
  setenv("CUPS_SERVER", (w.folder / "no-cups.sock").c_str(), 1);
  unsetenv("DISPLAY");
  const fs::path pdf = w.folder / "labels.pdf";
  fs::remove(pdf);
  const std::string labelPath = label.string();
  const std::string output = "-ff=" + pdf.string();
  std::vector<const char*> argv{"zentagra", "-p", labelPath.c_str(), output.c_str()};
  for (const std::string& s : switches) argv.push_back(s.c_str());
  zt::CLabelApp app;
  zt::CHeadlessRuntime runtime;
  std::error_code ec;
  return app.Run(runtime, int(argv.size()), argv.data()) == 0 && fs::file_size(pdf, ec) > 0;
}

bool BareLoop(const Workspace& w, int labels, int first = 1) {
  return zt::bench::BareSheetLoop((w.folder / "bare.pdf").string(), labels, 200,
                                  [first](int i, std::string& text, std::string& digits) { ItemRow(first + i, text, digits); });
}

Workspace& Shared() {
  static Workspace w;
  return w;
}

// The first start of the program seeds its folder (sample database, label stocks); an installation has done
// that long before its print jobs run.
bool Seeded() {
  static const bool seeded = RunInChild([] { return PrintJob(Shared(), Shared().Csv(1), {}); }).ok;
  return seeded;
}

// x_bare by the wall clock; cpu_x_bare by user CPU, the least of the rounds of each side.
void Report(benchmark::State& state, const zt::bench::AgainstFloor& run, int labels) {
  const ChildResult &job = run.job, &bare = run.floor;
  state.counters["ms_job"] = job.seconds * 1000;
  state.counters["cpu_s_job"] = job.userSeconds;
  state.counters["ms_bare"] = bare.seconds * 1000;
  state.counters["cpu_s_bare"] = bare.userSeconds;
  state.counters["x_bare"] = bare.seconds > 0 ? job.seconds / bare.seconds : 0;
  state.counters["cpu_x_bare"] = run.Ratio();
  state.counters["us_per_label"] = job.seconds * 1e6 / labels;
  state.counters["peak_MiB_job"] = job.peakMiB;
  state.counters["peak_MiB_bare"] = bare.peakMiB;
}

void Run(benchmark::State& state, const fs::path& label, int labels, const std::vector<std::string>& switches,
         int first = 1, int rounds = 1) {
  if (!Seeded()) {
    state.SkipWithError("the first job did not write its file");
    return;
  }
  zt::bench::AgainstFloor run;
  for (auto _ : state) {
    run = zt::bench::RunAgainstFloor([&] { return PrintJob(Shared(), label, switches); },
                                     [&] { return BareLoop(Shared(), labels, first); }, rounds);
    if (!run.ok) {
      state.SkipWithError("a job did not write its file");
      return;
    }
    // every label on its page: 30 a sheet
    const std::string pages =
        zt::testing::PdfInfoField(zt::testing::PdfInfo((Shared().folder / "labels.pdf").string()), "Pages");
    if (pages != std::to_string((labels + zt::bench::kSheetPerPage - 1) / zt::bench::kSheetPerPage)) {
      state.SkipWithError(("the job wrote " + pages + " pages").c_str());
      return;
    }
  }
  Report(state, run, labels);
}

// Target for 10,000 rows and more: cpu_x_bare at most 1.15.
void BM_MergeCsv(benchmark::State& state) {
  const int rows = int(state.range(0));
  Run(state, Shared().Csv(rows), rows, {}, 1, 3);
}

void BM_MergeCsvRecords1To1000Of100000(benchmark::State& state) {
  Run(state, Shared().Csv(100000), 1000, {"-records=1-1000"});
}

void BM_MergeXlsx(benchmark::State& state) {
  const int rows = int(state.range(0));
  Run(state, Shared().Workbook(rows, false), rows, {});
}

void BM_MergeXlsxSharedStrings(benchmark::State& state) {
  const int rows = int(state.range(0));
  Run(state, Shared().Workbook(rows, true), rows, {});
}

// The uncompressed size of a part of the package, in MiB; 0 where it has none.
double PartMiB(const fs::path& book, const char* part) {
  int error = 0;
  zip_t* zip = zip_open(book.c_str(), ZIP_RDONLY, &error);
  if (!zip) return 0;
  zip_stat_t st;
  zip_stat_init(&st);
  const double mib = zip_stat(zip, part, 0, &st) == 0 ? double(st.size) / (1 << 20) : 0;
  zip_discard(zip);
  return mib;
}

// The first record of a workbook of about 17 MB, as Excel writes it: a label of a large list costs what its one
// record costs, not what the whole sheet does.
void BM_OneLabelOfLargeXlsx(benchmark::State& state) {
  const fs::path label = Shared().Workbook(zt::bench::kLargeItemRows, true, true);
  Run(state, label, 1, {"-records=1-1"});
  const fs::path book = fs::path(label).replace_extension(".xlsx");
  state.counters["workbook_MB"] = double(fs::file_size(book)) / 1e6;
  state.counters["sheet_MiB"] = PartMiB(book, "xl/worksheets/sheet1.xml");
  state.counters["strings_MiB"] = PartMiB(book, "xl/sharedStrings.xml");
}

bool LargeRuns() {
  const char* v = std::getenv("ZENTAGRA_BENCH_LARGE");
  return v && std::string(v) == "1";
}

}  // namespace

BENCHMARK(BM_MergeCsv)->Unit(benchmark::kMillisecond)->Iterations(1)->Apply([](benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000);
  if (LargeRuns()) b->Arg(1000000);
});
BENCHMARK(BM_MergeCsvRecords1To1000Of100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MergeXlsx)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MergeXlsxSharedStrings)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OneLabelOfLargeXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);
