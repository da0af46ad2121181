// Reading 100,000 rows of 6 columns from a real SQLite file: opened as a recordset and walked with
// GetFieldText of every field, beside a bare sqlite3_step loop that reads the same rows as text.
// Target: the recordset walk stays under 300 ms and within 5x the bare loop (counter ratio_to_sqlite_loop),
// so that a record costs about 1.5 % of a label in the print benchmark.
// The same rows as a CSV file with a schema.ini, opened as a text source (read into memory at every open) and
// walked the same way, beside reading the file and splitting its lines and fields (counter ratio_to_split).
// Target: the text source's open and walk stay under 800 ms, as wizard pages and the viewer reopen a source
// whenever they show it.
// A FoxPro database container of 2,000 and of 20,000 tables, none with a path property, each table's file beside
// it: its tables listed. Target: linear in the tables (counter us_per_table alike for both; 20,000 well under a
// second), as the folder is listed once, not once per table.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/foxpro_files_testing.h"

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 6;

// The file is made once per run and removed at its end.
struct BenchDatabase {
  BenchDatabase() {
    if (!mkdtemp(folder.data())) std::abort();
    path = folder + "/rows.db";
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db,
                 "CREATE TABLE items (id INTEGER, code VARCHAR(20), name TEXT, price DOUBLE, made DATETIME, "
                 "qty SMALLINT);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                 "INSERT INTO items SELECT i, printf('5012345%06d', i), 'Item number ' || i, i * 0.25, "
                 "datetime('2011-03-12 14:05:09', '+' || i || ' minutes'), i % 1000 FROM n;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    connect = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";";
  }
  ~BenchDatabase() { std::filesystem::remove_all(folder); }
  std::string folder = (std::filesystem::temp_directory_path() / "zt-dbbench-XXXXXX").string();
  std::string path, connect;
};

const BenchDatabase& Database() {
  static BenchDatabase database;
  return database;
}

size_t ReadWithRecordset() {
  zt::CAdoDatabase db;
  if (!db.Open(Database().connect)) std::abort();
  zt::CAdoRecordset rs(&db);
  if (!rs.Open("items", 2)) std::abort();
  size_t bytes = 0;
  std::string text;
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    for (int c = 0; c < kColumns; ++c)
      if (rs.GetFieldText(c, text)) bytes += text.size();
  return bytes;
}

// The CSV twin of the database, made once per run.
struct BenchCsv {
  BenchCsv() {
    if (!mkdtemp(folder.data())) std::abort();
    path = folder + "/rows.csv";
    std::ofstream out(path, std::ios::binary);
    out << "id,code,name,price,made,qty\r\n";
    for (int i = 1; i <= kRows; ++i)
      out << i << ",5012345" << std::string(6 - std::to_string(i).size(), '0') << i << ",\"Item number " << i << "\","
          << i * 0.25 << ",2011-03-" << 10 + i % 19 << " 14:05:09," << i % 1000 << "\r\n";
    std::ofstream(folder + "/schema.ini", std::ios::binary)
        << "[rows.csv]\r\nFormat=CSVDelimited\r\nColNameHeader=True\r\nCol1=id Long\r\n"
           "Col2=code Text Width 20\r\nCol3=name Text Width 40\r\nCol4=price Double\r\nCol5=made DateTime\r\n"
           "Col6=qty Short\r\n";
    connect = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + ";Extended Properties=\"text;HDR=No;\"";
  }
  ~BenchCsv() { std::filesystem::remove_all(folder); }
  std::string folder = (std::filesystem::temp_directory_path() / "zt-csvbench-XXXXXX").string();
  std::string path, connect;
};

const BenchCsv& Csv() {
  static BenchCsv csv;
  return csv;
}

size_t ReadCsvSource() {
  zt::CAdoDatabase db;
  if (!db.Open(Csv().connect)) std::abort();
  zt::CAdoRecordset rs(&db);
  if (!rs.Open("rows#csv", 2)) std::abort();
  size_t bytes = 0;
  std::string text;
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    for (int c = 0; c < kColumns; ++c)
      if (rs.GetFieldText(c, text)) bytes += text.size();
  if (rs.GetRecordCount() != kRows) std::abort();
  return bytes;
}

// The least a reader can do: read the file, cut lines and fields.
size_t SplitCsvLines() {
  std::ifstream in(Csv().path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string all = buffer.str();
  size_t bytes = 0;
  std::string field;
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    size_t f = start;
    while (f < end) {
      size_t comma = all.find(',', f);
      if (comma == std::string::npos || comma > end) comma = end;
      field.assign(all, f, comma - f);
      bytes += field.size();
      f = comma + 1;
    }
    start = end + 1;
  }
  return bytes;
}

size_t ReadWithSqlite() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(Database().path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM items", -1, &st, nullptr);
  size_t bytes = 0;
  std::string text;
  while (sqlite3_step(st) == SQLITE_ROW)
    for (int c = 0; c < kColumns; ++c) {
      const unsigned char* value = sqlite3_column_text(st, c);
      text.assign(reinterpret_cast<const char*>(value), static_cast<size_t>(sqlite3_column_bytes(st, c)));
      bytes += text.size();
    }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return bytes;
}

void BM_SqliteLoop(benchmark::State& state) {
  Database();
  for (auto _ : state) benchmark::DoNotOptimize(ReadWithSqlite());
  state.counters["rows"] = kRows;
}

void BM_RecordsetWalk(benchmark::State& state) {
  zt::CRecordingMessages messages;
  zt::ScopedUserMessages scope(messages);
  Database();
  double walkNs = 0, loopNs = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ReadWithRecordset());
    auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    benchmark::DoNotOptimize(ReadWithSqlite());
    auto t2 = std::chrono::steady_clock::now();
    state.ResumeTiming();
    walkNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    loopNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  state.counters["rows"] = kRows;
  state.counters["ratio_to_sqlite_loop"] = loopNs > 0 ? walkNs / loopNs : 0;
}

void BM_CsvSplit(benchmark::State& state) {
  Csv();
  for (auto _ : state) benchmark::DoNotOptimize(SplitCsvLines());
  state.counters["rows"] = kRows;
}

void BM_CsvSourceWalk(benchmark::State& state) {
  zt::CRecordingMessages messages;
  zt::ScopedUserMessages scope(messages);
  Csv();
  double walkNs = 0, splitNs = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ReadCsvSource());
    auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    benchmark::DoNotOptimize(SplitCsvLines());
    auto t2 = std::chrono::steady_clock::now();
    state.ResumeTiming();
    walkNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    splitNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  state.counters["rows"] = kRows;
  state.counters["ratio_to_split"] = splitNs > 0 ? walkNs / splitNs : 0;
}

// A container and its tables' files, made once per size and removed at the end of the run.
struct BenchContainer {
  explicit BenchContainer(int tables) {
    if (!mkdtemp(folder.data())) std::abort();
    std::vector<zt::testing::ContainerObject> objects{{1, 1, "Database", "Database", {}}};
    const std::string table = zt::testing::FoxProTableBytes({{"NAME", 'C', 10}}, {{"x"}});
    for (int i = 0; i < tables; ++i) {
      const std::string name = "table" + std::to_string(i);
      objects.push_back({i + 2, 1, "Table", name, {}});
      std::ofstream(folder + "/" + name + ".dbf", std::ios::binary) << table;
    }
    path = folder + "/box.dbc";
    zt::testing::WriteFoxProContainer(path, objects);
  }
  ~BenchContainer() { std::filesystem::remove_all(folder); }
  std::string folder = (std::filesystem::temp_directory_path() / "zt-dbcbench-XXXXXX").string();
  std::string path;
};

void BM_ContainerTableNames(benchmark::State& state) {
  const int tables = static_cast<int>(state.range(0));
  BenchContainer container(tables);
  double ns = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    const auto names = zt::OpenDbcContainer(container.path)->TableNames();
    auto t1 = std::chrono::steady_clock::now();
    if (names.size() != static_cast<size_t>(tables)) std::abort();
    ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
  }
  state.counters["tables"] = tables;
  state.counters["us_per_table"] = ns / 1000.0 / static_cast<double>(state.iterations()) / tables;
}

}  // namespace

BENCHMARK(BM_ContainerTableNames)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqliteLoop)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RecordsetWalk)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CsvSplit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CsvSourceWalk)->Unit(benchmark::kMillisecond)->Iterations(5);
