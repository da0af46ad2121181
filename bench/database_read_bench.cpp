// Reading 100,000 rows of 6 columns from a real SQLite file: opened as a recordset and walked with
// GetFieldText of every field, beside a bare sqlite3_step loop that reads the same rows as text.
// Target: the recordset walk stays under 300 ms and within 5x the bare loop (counter ratio_to_sqlite_loop),
// so that a record costs about 1.5 % of a label in the print benchmark.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"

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

}  // namespace

BENCHMARK(BM_SqliteLoop)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RecordsetWalk)->Unit(benchmark::kMillisecond)->Iterations(5);
