// A merge of every record of a table far too large to read in the time a stop may take, told to stop (Ctrl+C) while
// its source is being read: it ends within a second, as the user who pressed the keys expects, for the stop does
// not wait for the table to be read. The table is as large as the time it takes to read, not its bytes: a view
// whose every record waits on the server (a minute and a half for the whole) through psqlODBC, whose driver would
// read a whole result before it handed over a row, and a view of a billion records through the SQLite ODBC
// driver; each is counted, then walked, by the job.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "app/printed_values_testing.h"
#include "model/hostile_files_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/file_bytes.h"
#include "testsupport/private_postgres.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"
#include "testsupport/wait_for.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr char kSqliteOdbcDriver[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

bool HoldsOpen(pid_t pid, const std::string& file) {
  std::error_code ec;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
    if (fs::read_symlink(fd.path(), ec) == file) return true;
  return false;
}

// The processor time the process has used, in clock ticks; -1 once it has gone.
long long ProcessorTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  const size_t end = stat.rfind(')');
  if (end == std::string::npos) return -1;
  std::istringstream fields(stat.substr(end + 2));
  std::string field;
  long long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stoll(field);
    if (i == 15) system = std::stoll(field);
  }
  return user + system;
}

struct LargeSource {
  const char* name;
  // Makes the source in temp: the label's connection string, its table, and what tells that the job reads it now
  // (asked of the job's process); an empty string where the source cannot be made here, with why in the table.
  std::function<std::tuple<std::string, std::string, std::function<bool(pid_t)>>(const TempFolder&)> make;
};

class LargeSourceStop : public ::testing::TestWithParam<LargeSource> {};

TEST_P(LargeSourceStop, AStopWhileItIsReadEndsTheJobWithinASecond) {
  const TempFolder temp;
  testing::WriteFileBytes(temp / "odbc.ini", "");
  testing::WriteFileBytes(temp / "odbcinst.ini", "");
  testing::ScopedEnv systemIni("ODBCSYSINI", temp.path().c_str());
  testing::ScopedEnv userIni("ODBCINI", (temp / "odbc.ini").c_str());
  const auto [connect, table, reading] = GetParam().make(temp);
  if (connect.empty()) GTEST_SKIP() << table;
  testing::WriteBytes(temp / "label.lbx",
                      testing::LabelFileBytes(testing::TableLabel(connect, table, "[[Code]]", 1000000)));

  const std::string errors = temp / "stderr.txt";
  const pid_t pid = testing::StartProgramHeadless(
      ZENTAGRA_EXECUTABLE, {"-p", temp / "label.lbx", "-ff=" + (temp / "out.pdf")}, temp, temp / "no-cups.sock",
      errors, O_TRUNC);
  ASSERT_NE(pid, 0);
  int status = 0;
  bool gone = false;
  const bool began = testing::WaitFor(
      [&] {
        if (waitpid(pid, &status, WNOHANG) == pid) return gone = true;
        return reading(pid);
      },
      120);
  ASSERT_TRUE(began && !gone) << "the job never read its source";
  const auto sent = std::chrono::steady_clock::now();
  kill(pid, SIGINT);
  const bool ended = testing::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 30);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  std::ifstream in(errors);
  const std::string standardError((std::istreambuf_iterator<char>(in)), {});
  ASSERT_TRUE(ended) << "the job went on reading";
  EXPECT_LT(seconds, 1.0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGINT) << status << "\n" << standardError;
  EXPECT_EQ(std::count(standardError.begin(), standardError.end(), '\n'), 1) << standardError;
  EXPECT_NE(standardError.find("SIGINT"), std::string::npos) << standardError;
  EXPECT_FALSE(fs::exists(temp / "out.pdf"));
}

// The one server every case of this process shares, started when first asked for.
testing::PrivatePostgres* SlowServer(std::string& why) {
  static testing::PrivatePostgres server;
  static const bool started = [] {
    if (!testing::PrivatePostgres::Installed() || !fs::exists(testing::kPostgresOdbcDriver)) return false;
    return server.Start(
        "CREATE FUNCTION slowly(g integer) RETURNS boolean AS 'BEGIN PERFORM pg_sleep(0.001); RETURN true; END' "
        "LANGUAGE plpgsql VOLATILE; "
        "CREATE VIEW items AS SELECT 'A' || g AS \\\"Code\\\" FROM generate_series(1, 90000) g WHERE slowly(g)");
  }();
  if (!started) why = server.Error().empty() ? "PostgreSQL 15 or psqlODBC is not installed" : server.Error();
  return started ? &server : nullptr;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sources, LargeSourceStop, ::testing::Values(
    LargeSource{"PostgresThroughPsqlOdbc", [](const TempFolder&) {
      std::string why;
      testing::PrivatePostgres* server = SlowServer(why);
      if (!server) return std::tuple{std::string(), why, std::function<bool(pid_t)>()};
      // the job's statement runs on the server: counting the view, or fetching its first rows
      const std::function<bool(pid_t)> reading = [server](pid_t) {
        return server->Psql("SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND query LIKE "
                            "'%items%' AND pid <> pg_backend_pid()") == "1\n";
      };
      return std::tuple{server->ConnectionText() + ";Uid=labels;Pwd=labels-pw;", std::string("items"), reading};
    }},
    LargeSource{"SqliteThroughItsOdbcDriver", [](const TempFolder& temp) {
      if (!fs::exists(kSqliteOdbcDriver))
        return std::tuple{std::string(), std::string("the SQLite3 ODBC driver is not installed"),
                          std::function<bool(pid_t)>()};
      testing::WriteFileBytes(temp / "odbcinst.ini", std::string("[SQLite3]\nDriver=") + kSqliteOdbcDriver + "\n");
      const std::string database = temp / "shop.db";
      sqlite3* db = nullptr;
      sqlite3_open(database.c_str(), &db);
      sqlite3_exec(db,
                   "CREATE VIEW items AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                   "WHERE i < 1000000000) SELECT 'A' || i AS Code FROM n;",
                   nullptr, nullptr, nullptr);
      sqlite3_close(db);
      // the database open and the count under way: a fifth of a second of the processor since
      auto openedAt = std::make_shared<long long>(-1);
      const std::function<bool(pid_t)> reading = [database, openedAt](pid_t pid) {
        if (*openedAt < 0 && HoldsOpen(pid, database)) *openedAt = ProcessorTicks(pid);
        return *openedAt >= 0 && ProcessorTicks(pid) > *openedAt + sysconf(_SC_CLK_TCK) / 5;
      };
      return std::tuple{"Driver=SQLite3;Database=" + database + ";", std::string("items"), reading};
    }}),
    [](const ::testing::TestParamInfo<LargeSource>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace zt
