// A print told to stop (Ctrl+C, a service manager) while it still reads its data: a large text file, a fixed-width
// file, a workbook, an SQLite table, a table read through an ODBC driver. The reader ends at once: the process ends soon after
// the signal, with the signal's exit status and one line, and leaves no output file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/printed_values_testing.h"
#include "model/hostile_files_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/file_bytes.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"
#include "testsupport/wait_for.h"
#include "xlsxwriter.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr char kSqliteOdbcDriver[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

// A file of `header` and then `piece` again and again up to about `bytes`: written in large blocks, it takes a
// moment to make and far longer to read record by record.
void WriteRepeated(const std::string& path, const std::string& header, const std::string& piece, size_t bytes) {
  std::string block;
  while (block.size() < (1u << 20)) block += piece;
  std::ofstream out(path, std::ios::binary);
  out << header;
  for (size_t written = 0; written < bytes; written += block.size()) out << block;
}

// An SQLite table of `rows` one-letter records.
void WriteSqliteTable(const std::string& path, int64_t rows) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const std::string sql =
      "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; CREATE TABLE items(Code TEXT);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(rows) + ") INSERT INTO items SELECT 'A' FROM n;";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A workbook of one sheet, every row the sheet may hold, of a code and seven numbers that compress little: written
// row by row (the writer's constant-memory mode), read cell by cell.
void WriteLargeWorkbook(const std::string& path) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Items");
  worksheet_write_string(sheet, 0, 0, "Code", nullptr);
  uint64_t state = 88172645463325252u;
  for (lxw_row_t row = 1; row < LXW_ROW_MAX; ++row) {
    worksheet_write_string(sheet, row, 0, "A", nullptr);
    for (lxw_col_t col = 1; col < 8; ++col) {
      state ^= state << 13, state ^= state >> 7, state ^= state << 17;
      worksheet_write_number(sheet, row, col, static_cast<double>(state >> 11) / 9007199254740992.0, nullptr);
    }
  }
  EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
}

// What the kernel counts the process has read so far; -1 once it has gone.
int64_t BytesRead(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  int64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

bool HoldsOpen(pid_t pid, const std::string& file) {
  std::error_code ec;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
    if (fs::read_symlink(fd.path(), ec) == file) return true;
  return false;
}

struct Stopped {
  bool began = false;     // the data file was open and read from when the signal was sent
  bool ended = false;     // the process ended by itself
  double seconds = 0;     // from the signal to the end
  int status = 0;
  std::string standardError;
};

// Starts the job of label.lbx, waits until it holds the data file open and has read some megabytes since, sends
// the signal and measures how long the process takes to end.
Stopped StopWhileReading(const TempFolder& temp, const std::string& dataFile, int signal) {
  const std::string errors = temp / "stderr.txt";
  const pid_t pid = testing::StartProgramHeadless(
      ZENTAGRA_EXECUTABLE, {"-p", temp / "label.lbx", "-ff=" + (temp / "out.pdf")}, temp, temp / "no-cups.sock",
      errors, O_TRUNC);
  Stopped stopped;
  if (pid == 0) return stopped;
  int64_t openedAt = -1;
  bool gone = false;
  stopped.began = testing::WaitFor(
      [&] {
        if (waitpid(pid, &stopped.status, WNOHANG) == pid) return gone = true;
        if (openedAt < 0 && HoldsOpen(pid, dataFile)) openedAt = BytesRead(pid);
        return openedAt >= 0 && BytesRead(pid) > openedAt + (4 << 20);
      },
      120);
  stopped.began = stopped.began && !gone;
  if (gone) return stopped;
  const auto sent = std::chrono::steady_clock::now();
  kill(pid, signal);
  stopped.ended = testing::WaitFor([&] { return waitpid(pid, &stopped.status, WNOHANG) == pid; }, 60);
  stopped.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
  if (!stopped.ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &stopped.status, 0);
  }
  std::ifstream in(errors);
  stopped.standardError.assign(std::istreambuf_iterator<char>(in), {});
  return stopped;
}

struct ReadingCase {
  const char* name;
  // makes the data in temp and returns the label's connection string, its table and the file that is read
  std::function<std::tuple<std::string, std::string, std::string>(const TempFolder&)> make;
};

class StopWhileReadingPrint : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(StopWhileReadingPrint, EndsWithinMomentsAndLeavesNothing) {
  for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}}) {
    SCOPED_TRACE(name);
    const TempFolder temp;
    testing::WriteFileBytes(temp / "odbc.ini", "");
    testing::WriteFileBytes(temp / "odbcinst.ini", std::string("[SQLite3]\nDriver=") + kSqliteOdbcDriver + "\n");
    testing::ScopedEnv systemIni("ODBCSYSINI", temp.path().c_str());
    testing::ScopedEnv userIni("ODBCINI", (temp / "odbc.ini").c_str());
    const auto [connect, table, file] = GetParam().make(temp);
    if (connect.empty()) GTEST_SKIP() << file;
    // a label of every record: far more labels than the test waits for
    testing::WriteBytes(temp / "label.lbx",
                        testing::LabelFileBytes(testing::TableLabel(connect, table, "[[Code]]", 1000000)));

    const Stopped stopped = StopWhileReading(temp, file, signal);
    ASSERT_TRUE(stopped.began) << "the job never began to read " << file << "\n" << stopped.standardError;
    EXPECT_TRUE(stopped.ended) << "the job went on reading";
    // Generous for a busy machine: the reading alone would take far longer.
    EXPECT_LT(stopped.seconds, testing::Budget(5.0));
    EXPECT_TRUE(WIFEXITED(stopped.status) && WEXITSTATUS(stopped.status) == 128 + signal)
        << stopped.status << "\n" << stopped.standardError;
    EXPECT_EQ(stopped.standardError, std::string("Zentagra: Nothing was printed: the job was stopped by ") + name +
                                         " while it read its records, before any label was drawn; nothing was "
                                         "printed or written\n");
    EXPECT_FALSE(fs::exists(temp / "out.pdf"));
    for (const auto& entry : fs::directory_iterator(temp.path()))
      EXPECT_NE(entry.path().filename().string().rfind(".out.pdf", 0), 0u) << entry.path();
  }
}

std::string TextSource(const TempFolder& temp) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (temp / "data") + ";Extended Properties=\"text;HDR=Yes;\"";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sources, StopWhileReadingPrint, ::testing::Values(
    ReadingCase{"Csv", [](const TempFolder& temp) {
      fs::create_directories(temp / "data");
      WriteRepeated(temp / "data/items.csv", "Code\n", "1\n", size_t(1) << 30);
      return std::tuple{TextSource(temp), std::string("items#csv"), temp / "data/items.csv"};
    }},
    ReadingCase{"FixedWidth", [](const TempFolder& temp) {
      fs::create_directories(temp / "data");
      testing::WriteFileBytes(temp / "data/schema.ini",
                          "[items.txt]\nFormat=FixedLength\nColNameHeader=False\nCol1=Code Text Width 1\n");
      WriteRepeated(temp / "data/items.txt", "", "1", size_t(200) << 20);
      return std::tuple{TextSource(temp), std::string("items#txt"), temp / "data/items.txt"};
    }},
    ReadingCase{"Workbook", [](const TempFolder& temp) {
      WriteLargeWorkbook(temp / "items.xlsx");
      return std::tuple{"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + (temp / "items.xlsx") +
                            ";Extended Properties=\"Excel 12.0 Xml;HDR=Yes\"",
                        std::string("Items$"), temp / "items.xlsx"};
    }},
    ReadingCase{"SqliteTable", [](const TempFolder& temp) {
      WriteSqliteTable(temp / "shop.db", 20000000);
      return std::tuple{"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (temp / "shop.db") + ";",
                        std::string("items"), temp / "shop.db"};
    }},
    ReadingCase{"OdbcDriver", [](const TempFolder& temp) {
      if (!fs::exists(kSqliteOdbcDriver))
        return std::tuple{std::string(), std::string(), std::string("the SQLite3 ODBC driver is not installed")};
      WriteSqliteTable(temp / "shop.db", 20000000);
      return std::tuple{"Driver=SQLite3;Database=" + (temp / "shop.db") + ";", std::string("items"),
                        temp / "shop.db"};
    }}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace zt
