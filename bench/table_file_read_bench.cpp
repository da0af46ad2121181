// Large table files read as a print job walks their records: a dBASE III table of 1,000,000 records of 5 fields
// (44 MB) beside the same records as a CSV file with a schema.ini, each opened through the database layer,
// walked forward with the text of every field taken, in a child process of its own.
// Target: both stream, taking memory in proportion to their input and time linear in it: counters peak_MiB, the
// child's peak beside that of a table of one record read the same way (MiB_per_MB: what the file's every MB
// adds to it), ns_per_record (wall clock) and cpu_ns_per_record; dBASE stays within a few times the CSV reader.
// A 63 KB dBASE table of zero-width fields is refused within the same few MiB (it once took 387 MiB). The same
// records as a fixed-width text file (Format=FixedLength, 45 MB) stream as the CSV file does (read whole, 10 MB
// of them once took 133 MiB), walked from the file, not copied (ms_per_MB: 120 when they were). 300 records of a table whose memo field points each at one 20 MB memo, walked as a
// job walks a label that does not print the memo, take no more time than a few records of the small table (30
// once took 32 s: every record's memo was read).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_run.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "platform/database/sources/dbase_files_testing.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 1000000;
constexpr int kMemoRecords = 300;

// One record's fields: GTIN C(13), NAME C(10), QTY N(4), PRICE N(8,2), MADE D(8).
struct Row {
  char gtin[24], name[24], qty[16], price[24], made[16];
};

Row RowOf(int i) {
  Row r;
  std::snprintf(r.gtin, sizeof r.gtin, "400638%07d", i);
  std::snprintf(r.name, sizeof r.name, "Item %d", i % 100000);
  std::snprintf(r.qty, sizeof r.qty, "%d", i % 10000);
  std::snprintf(r.price, sizeof r.price, "%.2f", (i % 100000) / 4.0);
  std::snprintf(r.made, sizeof r.made, "2011%02d%02d", 1 + i % 12, 1 + i % 28);
  return r;
}

std::string Padded(const char* text, size_t width, bool right) {
  std::string t(text);
  return right ? std::string(width - t.size(), ' ') + t : t + std::string(width - t.size(), ' ');
}

// The table written a record at a time, so that the benchmark process never holds it.
void WriteDbase(const std::string& path, int records) {
  const std::vector<zt::testing::DbaseField> fields = {
      {"GTIN", 'C', 13}, {"NAME", 'C', 10}, {"QTY", 'N', 4}, {"PRICE", 'N', 8, 2}, {"MADE", 'D', 8}};
  std::string header = zt::testing::DbaseTableBytes(0x03, fields, {});
  header.pop_back();  // the end mark goes after the records
  header.replace(4, 4, zt::testing::Le32(uint32_t(records)));
  std::ofstream out(path, std::ios::binary);
  out << header;
  for (int i = 0; i < records; ++i) {
    const Row r = RowOf(i);
    out << ' ' << Padded(r.gtin, 13, false) << Padded(r.name, 10, false) << Padded(r.qty, 4, true)
        << Padded(r.price, 8, true) << r.made;
  }
  out << '\x1A';
}

void WriteCsv(const std::string& folder, const std::string& name, int records) {
  std::ofstream out(folder + "/" + name, std::ios::binary);
  for (int i = 0; i < records; ++i) {
    const Row r = RowOf(i);
    const std::string made(r.made);
    out << r.gtin << ',' << r.name << ',' << r.qty << ',' << r.price << ',' << made.substr(0, 4) << '-'
        << made.substr(4, 2) << '-' << made.substr(6, 2) << "\r\n";
  }
  std::ofstream(folder + "/schema.ini", std::ios::binary | std::ios::app)
      << "[" << name << "]\r\nFormat=CSVDelimited\r\nColNameHeader=False\r\nCol1=GTIN Text Width 13\r\n"
      << "Col2=NAME Text Width 10\r\nCol3=QTY Short\r\nCol4=PRICE Double\r\nCol5=MADE DateTime\r\n";
}

void WriteFixed(const std::string& folder, const std::string& name, int records) {
  std::ofstream out(folder + "/" + name, std::ios::binary);
  for (int i = 0; i < records; ++i) {
    const Row r = RowOf(i);
    out << Padded(r.gtin, 13, false) << Padded(r.name, 10, false) << Padded(r.qty, 4, true)
        << Padded(r.price, 8, true) << r.made << "\r\n";
  }
  std::ofstream(folder + "/schema.ini", std::ios::binary | std::ios::app)
      << "[" << name << "]\r\nFormat=FixedLength\r\nColNameHeader=False\r\nCol1=GTIN Text Width 13\r\n"
      << "Col2=NAME Text Width 10\r\nCol3=QTY Short Width 4\r\nCol4=PRICE Double Width 8\r\n"
      << "Col5=MADE Text Width 8\r\nCol6=END Text Width 2\r\n";
}

struct Workspace {
  Workspace() {
    if (!mkdtemp(folder.data())) std::abort();
    fs::create_directory(folder + "/dbf");
    fs::create_directory(folder + "/csv");
    fs::create_directory(folder + "/fix");
    WriteDbase(folder + "/dbf/items.dbf", kRecords);
    WriteDbase(folder + "/dbf/one.dbf", 1);
    WriteCsv(folder + "/csv", "items.csv", kRecords);
    WriteCsv(folder + "/csv", "one.csv", 1);
    WriteFixed(folder + "/fix", "items.txt", kRecords);
    WriteFixed(folder + "/fix", "one.txt", 1);
    // 2,000 fields of no width and records of one byte: 63 KB
    std::vector<zt::testing::DbaseField> empty;
    for (int i = 0; i < 2000; ++i) empty.push_back({"F" + std::to_string(i), 'C', 0});
    std::ofstream(folder + "/dbf/hollow.dbf", std::ios::binary)
        << zt::testing::DbaseTableBytes(0x03, empty, std::vector<std::string>(750, ""));
    // every record's memo at block 1: 20 MB of text
    std::ofstream(folder + "/dbf/memos.dbf", std::ios::binary)
        << zt::testing::DbaseTableBytes(0x83, {{"NAME", 'C', 8}, {"NOTE", 'M', 10}},
                                        std::vector<std::string>(kMemoRecords, "Item    " + std::string(9, ' ') + "1"));
    std::string memoHeader(512, '\0');
    memoHeader[0] = 2;
    std::ofstream(folder + "/dbf/memos.dbt", std::ios::binary)
        << memoHeader << std::string(20000000, 'M') << "\x1A\x1A";
  }
  ~Workspace() { fs::remove_all(folder); }
  std::string folder = (fs::temp_directory_path() / "zt-tablebench-XXXXXX").string();
};

const Workspace& Files() {
  static Workspace w;
  return w;
}

std::string DbaseConnect() {
  const std::string folder = Files().folder + "/dbf";
  return "Provider=MSDASQL.1;Extended Properties=\"DSN=dBASE Files;DBQ=" + folder + ";DefaultDir=" + folder + ";\"";
}

std::string TextConnect(const char* kind) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Files().folder + "/" + kind +
         ";Extended Properties=\"text;HDR=No;\"";
}

// Opens the table as a print job's source does and walks its records, every field's text taken; true when the
// records were read, or (refused) when refused is true. read: the columns a label prints, where not all.
bool Walk(const std::string& connect, const std::string& table, long records, bool refused,
          const std::vector<std::string>* read = nullptr) {
  zt::CRecordingMessages messages;
  zt::ScopedUserMessages scope(messages);
  zt::CAdoDatabase db;
  if (!db.Open(connect)) return refused;
  zt::CAdoRecordset rs(&db);
  rs.SetForwardOnly(true);
  if (read) rs.SetColumnsRead(*read);
  if (!rs.Open(table, 2)) return refused;
  std::string text;
  long walked = 0;
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext(), ++walked)
    for (int c = 0; c < rs.GetFieldCount(); ++c) rs.GetFieldText(c, text);
  return !refused && walked == records;
}

void BM_TableFileWalk(benchmark::State& state, const char* kind, const char* table, const char* file, long records,
                      bool refused) {
  const bool dbase = std::string(kind) == "dbf";
  const std::string connect = dbase ? DbaseConnect() : TextConnect(kind);
  const std::string oneTable = dbase ? "one" : std::string(kind) == "fix" ? "one#txt" : "one#csv";
  const zt::bench::ChildResult base = zt::bench::RunInChild([&] { return Walk(connect, oneTable, 1, false); });
  zt::bench::ChildResult result;
  for (auto _ : state) result = zt::bench::RunInChild([&] { return Walk(connect, table, records, refused); });
  if (!result.ok || !base.ok) state.SkipWithError("the walk did not read the table as it should");
  const double megabytes = double(fs::file_size(Files().folder + "/" + kind + "/" + file)) / 1e6;
  state.counters["file_MB"] = megabytes;
  state.counters["peak_MiB"] = result.peakMiB;
  state.counters["base_MiB"] = base.peakMiB;
  state.counters["cpu_s"] = result.cpuSeconds;
  if (records > 0) {
    state.counters["MiB_per_MB"] = (result.peakMiB - base.peakMiB) / megabytes;
    state.counters["ns_per_record"] = result.seconds * 1e9 / double(records);
    state.counters["cpu_ns_per_record"] = result.cpuSeconds * 1e9 / double(records);
    state.counters["ms_per_MB"] = result.seconds * 1e3 / megabytes;
  }
}
BENCHMARK_CAPTURE(BM_TableFileWalk, dbase, "dbf", "items", "items.dbf", kRecords, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_TableFileWalk, csv, "csv", "items#csv", "items.csv", kRecords, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_TableFileWalk, fixed_width, "fix", "items#txt", "items.txt", kRecords, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_TableFileWalk, dbase_zero_width_fields, "dbf", "hollow", "hollow.dbf", 0, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The memo table walked as a job walks a label that prints its NAME field and not its memo.
void BM_MemoNotPrinted(benchmark::State& state) {
  const std::vector<std::string> printed = {"NAME"};
  const std::string connect = DbaseConnect();
  zt::bench::ChildResult result;
  for (auto _ : state)
    result = zt::bench::RunInChild([&] { return Walk(connect, "memos", kMemoRecords, false, &printed); });
  if (!result.ok) state.SkipWithError("the walk did not read the table as it should");
  state.counters["memo_MB"] = double(fs::file_size(Files().folder + "/dbf/memos.dbt")) / 1e6;
  state.counters["peak_MiB"] = result.peakMiB;
  state.counters["cpu_s"] = result.cpuSeconds;
  state.counters["ns_per_record"] = result.seconds * 1e9 / kMemoRecords;
}
BENCHMARK(BM_MemoNotPrinted)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
