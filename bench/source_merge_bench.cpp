// A merge of every record into a PDF file from each kind of source a label reads, through the program as a script
// starts it (`zentagra -p label.lbx -ff=labels.pdf`, no display), at 10,000 and 100,000 records and (with
// ZENTAGRA_BENCH_LARGE=1) 1,000,000: a table through the SQLite ODBC driver, a table of a private PostgreSQL
// server through psqlODBC, an .xlsx workbook (its strings shared, as Excel writes them), an .xls workbook (its 65,535
// records at most: the format holds no more), a CSV file and a dBASE table. Then (large runs) a table of about 2 GB
// through the SQLite ODBC driver: 1,000,000 records of a name and a code that the label prints and 2,000 letters of
// notes that it does not. The label is the 30-up Letter sheet of the merge benchmarks, two objects reading the table.
// Counters: peak_MiB (the job's peak resident memory, the processes it waits for included), over_first_MiB (above
// the same source's 10,000-record job in the same run), s (wall clock), us_per_record, cpu_s. Targets: every source
// streams, its peak within about 100 MB of its first job's, its time in proportion to its records.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/child_run.h"
#include "bench/item_workbook.h"
#include "bench/merge_label.h"
#include "model/hostile_files_testing.h"
#include "platform/database/sources/dbase_files_testing.h"
#include "platform/database/sources/xls_writer_testing.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_postgres.h"

namespace {

namespace fs = std::filesystem;
using zt::bench::ItemRow;

constexpr char kSqliteOdbcDriver[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
constexpr int kXlsMostRecords = 65535;
constexpr int kLargeTableRecords = 1000000;

enum class Source { odbcSqlite, odbcPostgres, xlsx, xls, csv, dbase, odbcLargeTable };

bool LargeRuns() {
  const char* v = std::getenv("ZENTAGRA_BENCH_LARGE");
  return v && std::string(v) == "1";
}

// The rows of ItemRow as SQL: the same names and codes.
constexpr char kSqliteRows[] =
    "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %d) INSERT INTO items "
    "SELECT i, printf('Item %%07d', i), printf('%%08d', (31337 * i) %% 100000000)%s FROM k;";

bool MakeSqliteTable(const std::string& path, int records, bool notes) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  char sql[512];
  std::snprintf(sql, sizeof sql, kSqliteRows, records, notes ? ", hex(randomblob(1000))" : "");
  const std::string all = std::string("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; CREATE TABLE items (id "
                                      "INTEGER, name VARCHAR(20), code VARCHAR(8)") +
                          (notes ? ", notes TEXT" : "") + ");" + sql;
  const bool ok = sqlite3_exec(db, all.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// Written a record at a time.
bool MakeDbase(const fs::path& folder, int records) {
  fs::create_directories(folder);
  std::string header = zt::testing::DbaseTableBytes(0x03, {{"ID", 'N', 7}, {"NAME", 'C', 12}, {"CODE", 'C', 8}}, {});
  header.pop_back();  // the end mark goes after the records
  header.replace(4, 4, zt::testing::Le32(uint32_t(records)));
  std::ofstream out(folder / "items.dbf", std::ios::binary);
  out << header;
  std::string name, code;
  char id[16];
  for (int i = 1; i <= records; ++i) {
    ItemRow(i, name, code);
    std::snprintf(id, sizeof id, "%7d", i);
    out << ' ' << id << name << std::string(12 - name.size(), ' ') << code;
  }
  out << '\x1A';
  return bool(out);
}

bool MakeXls(const std::string& path, int records) {
  zt::testing::XlsBookSpec book;
  zt::testing::XlsSheetSpec sheet;
  sheet.name = "Items";
  using Cell = zt::testing::XlsCellSpec;
  const auto cell = [&](int row, int column, Cell::Kind kind, double number, const std::string& text) {
    Cell c;
    c.row = uint16_t(row), c.column = uint16_t(column), c.kind = kind, c.number = number, c.text = text;
    sheet.cells.push_back(std::move(c));
  };
  cell(0, 0, Cell::kText, 0, "id"), cell(0, 1, Cell::kText, 0, "name"), cell(0, 2, Cell::kText, 0, "code");
  std::string name, code;
  for (int i = 1; i <= records; ++i) {
    ItemRow(i, name, code);
    cell(i, 0, Cell::kNumber, i, ""), cell(i, 1, Cell::kText, 0, name), cell(i, 2, Cell::kText, 0, code);
  }
  book.sheets.push_back(std::move(sheet));
  zt::testing::WriteXlsWorkbook(path, book);
  return fs::exists(path);
}

// The server of the PostgreSQL tables, started once; null where it cannot run here.
zt::testing::PrivatePostgres* Postgres() {
  static zt::testing::PrivatePostgres* server = []() -> zt::testing::PrivatePostgres* {
    if (!zt::testing::PrivatePostgres::Installed() || !fs::exists(zt::testing::kPostgresOdbcDriver)) return nullptr;
    auto* s = new zt::testing::PrivatePostgres;
    return s->Start("SELECT 1") ? s : nullptr;
  }();
  return server;
}

bool MakePostgresTable(const std::string& table, int records) {
  zt::testing::PrivatePostgres* server = Postgres();
  if (!server) return false;
  const std::string sql = "CREATE TABLE " + table + " AS SELECT g AS id, 'Item ' || lpad(g::text, 7, '0') AS name, "
                          "lpad(((31337 * g::bigint) % 100000000)::text, 8, '0') AS code FROM generate_series(1, " +
                          std::to_string(records) + ") g";
  return server->Psql(sql).find("ERROR") == std::string::npos;
}

// A folder of its own for the program's settings, the ODBC files, the data and the labels; a source of each size
// is made once.
struct Workspace {
  fs::path folder;
  Workspace() {
    std::string pattern = (fs::temp_directory_path() / "zentagra-source-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    std::ofstream(folder / "odbc.ini") << "";
    std::ofstream(folder / "odbcinst.ini") << "[SQLite3]\nDriver=" << kSqliteOdbcDriver << "\n";
  }
  ~Workspace() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // The label of the source, its data made first; empty where it cannot be made here.
  fs::path Label(Source source, int records) {
    const std::string stem = std::to_string(int(source)) + "-" + std::to_string(records);
    const fs::path label = folder / (stem + ".lbx"), data = folder / stem;
    if (fs::exists(label)) return label;
    std::string connect, table = "items";
    // made in a child: the pages a maker takes would otherwise stay with this process
    bool made = false;
    switch (source) {
      case Source::odbcSqlite:
      case Source::odbcLargeTable:
        if (!fs::exists(kSqliteOdbcDriver)) return {};
        made = zt::bench::RunInChild([&] {
                 return MakeSqliteTable(data.string() + ".db", records, source == Source::odbcLargeTable);
               }).ok;
        connect = "Driver=SQLite3;Database=" + data.string() + ".db;";
        break;
      case Source::odbcPostgres:
        table = "items_" + std::to_string(records);
        made = MakePostgresTable(table, records);
        if (made) connect = Postgres()->ConnectionText() + ";Uid=labels;Pwd=labels-pw;";
        break;
      case Source::xlsx:
        made = zt::bench::RunInChild([&] {
                 return zt::bench::WriteItemWorkbook(data.string() + ".xlsx", records, true);
               }).ok;
        connect = "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + data.string() +
                  ".xlsx;Extended Properties=\"Excel 12.0;HDR=Yes;IMEX=1\"";
        table = "Items$";
        break;
      case Source::xls:
        made = zt::bench::RunInChild([&] { return MakeXls(data.string() + ".xls", records); }).ok;
        connect = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + data.string() +
                  ".xls;Extended Properties=\"Excel 8.0;HDR=Yes\"";
        table = "Items$";
        break;
      case Source::csv:
        made = zt::bench::WriteItemCsv(data, records);
        connect = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + data.string() +
                  ";Extended Properties=\"text;HDR=Yes;FMT=Delimited\"";
        table = "items#csv";
        break;
      case Source::dbase:
        made = MakeDbase(data, records);
        connect = "Provider=MSDASQL.1;Extended Properties=\"DSN=dBASE Files;DBQ=" + data.string() +
                  ";DefaultDir=" + data.string() + ";\"";
        break;
    }
    if (!made) return {};
    zt::testing::WriteBytes(label.string(), zt::testing::LabelFileBytes(zt::bench::MergeLabel(connect, table)));
    return label;
  }
};

Workspace& Shared() {
  static Workspace w;
  return w;
}

struct Job {
  bool ok = false;
  double seconds = 0, cpuSeconds = 0, peakMiB = 0;
  std::string error;
};

// The program started as a script starts it, with the switches after the label; its peak from wait4, which counts
// the processes it waited for (a workbook's reader) as well.
Job RunProgram(const fs::path& label, const fs::path& pdf) {
  const Workspace& w = Shared();
  const fs::path errors = w.folder / "stderr.txt";
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("ZENTAGRA_HOME", (w.folder / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (w.folder / "config").c_str(), 1);
    setenv("CUPS_SERVER", (w.folder / "no-cups.sock").c_str(), 1);
    setenv("ODBCSYSINI", w.folder.c_str(), 1);
    setenv("ODBCINI", (w.folder / "odbc.ini").c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) dup2(fd, 2);
    const std::string output = "-ff=" + pdf.string();
    execl(ZENTAGRA_EXECUTABLE, "zentagra", "-p", label.c_str(), output.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Job job;
  if (pid < 0) return job;
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  job.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  job.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  job.peakMiB = double(usage.ru_maxrss) / 1024.0;
  job.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::ifstream in(errors);
  std::getline(in, job.error);
  return job;
}

// The peak of each source's first job of the run.
std::map<Source, double>& FirstPeaks() {
  static std::map<Source, double> peaks;
  return peaks;
}

void BM_Merge(benchmark::State& state, Source source) {
  const int records = int(state.range(0));
  const fs::path label = Shared().Label(source, records);
  if (label.empty()) {
    state.SkipWithError("the source cannot be made here");
    return;
  }
  const fs::path pdf = Shared().folder / "labels.pdf";
  Job job;
  for (auto _ : state) {
    fs::remove(pdf);
    job = RunProgram(label, pdf);
  }
  if (!job.ok) {
    state.SkipWithError(("the job failed: " + job.error).c_str());
    return;
  }
  const std::string pages = zt::testing::PdfInfoField(zt::testing::PdfInfo(pdf.string()), "Pages");
  const int sheets = (records + zt::bench::kSheetPerPage - 1) / zt::bench::kSheetPerPage;
  if (pages != std::to_string(sheets)) {
    state.SkipWithError(("the job wrote " + pages + " pages").c_str());
    return;
  }
  fs::remove(pdf);
  if (!FirstPeaks().count(source)) FirstPeaks()[source] = job.peakMiB;
  state.counters["records"] = records;
  state.counters["peak_MiB"] = job.peakMiB;
  state.counters["over_first_MiB"] = job.peakMiB - FirstPeaks()[source];
  state.counters["s"] = job.seconds;
  state.counters["cpu_s"] = job.cpuSeconds;
  state.counters["us_per_record"] = job.seconds * 1e6 / records;
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(100000);
  if (LargeRuns()) b->Arg(1000000);
}

void XlsSizes(benchmark::internal::Benchmark* b) { b->Arg(10000)->Arg(kXlsMostRecords); }

// The first job of the large table's run is the 10,000 records of the plain one: its peak is the measure.
void LargeTable(benchmark::State& state) {
  if (!LargeRuns()) {
    state.SkipWithError("runs with ZENTAGRA_BENCH_LARGE=1");
    return;
  }
  if (!FirstPeaks().count(Source::odbcLargeTable) && FirstPeaks().count(Source::odbcSqlite))
    FirstPeaks()[Source::odbcLargeTable] = FirstPeaks()[Source::odbcSqlite];
  BM_Merge(state, Source::odbcLargeTable);
  const fs::path database = Shared().folder / (std::to_string(int(Source::odbcLargeTable)) + "-" +
                                               std::to_string(kLargeTableRecords) + ".db");
  std::error_code ec;
  state.counters["table_GB"] = double(fs::file_size(database, ec)) / 1e9;
}

}  // namespace

BENCHMARK_CAPTURE(BM_Merge, odbc_sqlite, Source::odbcSqlite)->Apply(Sizes)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Merge, odbc_postgres, Source::odbcPostgres)
    ->Apply(Sizes)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Merge, xlsx, Source::xlsx)->Apply(Sizes)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Merge, xls, Source::xls)->Apply(XlsSizes)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Merge, csv, Source::csv)->Apply(Sizes)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Merge, dbase, Source::dbase)->Apply(Sizes)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(LargeTable)->Arg(kLargeTableRecords)->Unit(benchmark::kSecond)->Iterations(1);
