// A stop signal from a job's first instant on: `zentagra -p` of a label that reads each kind of source (a text
// file, a fixed-width file, both kinds of workbook, a dBASE table, an SQLite table, a table through an ODBC
// driver, a prompt file) is sent SIGINT or SIGTERM 0.01, 0.05, 0.2 and 1 s after it was started, wherever it is
// then, and as it opens its data: in its start-up (the launcher, the loading of the program's libraries), while it
// reads, while it prints. Each job is far longer than that on any machine (hundreds of thousands of labels), so
// every row stops a job that runs. The job ends with 128 + the signal, one line, and no output file nor any part of
// one. Only a signal that comes before the program's first instruction (on a busy machine, a process may wait that
// long for a processor) ends the process as it ends any, without a line; nothing is written then either.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/printed_values_testing.h"
#include "model/hostile_files_testing.h"
#include "platform/database/sources/dbase_files_testing.h"
#include "platform/database/sources/xls_writer_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/file_bytes.h"
#include "testsupport/program_run.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"
#include "testsupport/wait_for.h"
#include "xlsxwriter.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr char kSqliteOdbcDriver[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
// Records of each source, each printed as 4 identical labels, one a page: minutes of printing, and a reading
// that lasts moments.
constexpr int kRecords = 400000;
constexpr int kCopies = 4;

// The text of the label is the record's only field.
LabelState SourceLabel(const std::string& connect, const std::string& table) {
  LabelState label = testing::TableLabel(connect, table, "[[Code]]", 1000000);
  label.printOptions.repeatCount = kCopies;
  return label;
}

std::string Codes(const std::string& header, const std::string& line) {
  std::string text = header;
  for (int i = 0; i < kRecords; ++i) text += line;
  return text;
}

void WriteSqliteTable(const std::string& path) {
  testing::ExecSql(path, "PRAGMA journal_mode=OFF; CREATE TABLE items(Code TEXT);"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                             std::to_string(kRecords) + ") INSERT INTO items SELECT 'A' || i FROM n;");
}

// What a job reads: its label, data/label.lbx, and the file of its data.
struct Source {
  const char* name;
  const char* file;  // in data
  // makes the label and its data in data; false when this machine cannot (no ODBC driver)
  std::function<bool(const TempFolder& data)> make;
};

std::string TextConnect(const TempFolder& data) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + data.path() + ";Extended Properties=\"text;HDR=Yes;\"";
}

bool WriteSourceLabel(const TempFolder& data, const std::string& connect, const std::string& table) {
  testing::WriteBytes(data / "label.lbx", testing::LabelFileBytes(SourceLabel(connect, table)));
  return true;
}

const Source kSources[] = {
    {"CSV", "items.csv",
     [](const TempFolder& data) {
       testing::WriteFileBytes(data / "items.csv", Codes("Code\n", "A1\n"));
       return WriteSourceLabel(data, TextConnect(data), "items#csv");
     }},
    {"fixed width", "items.txt",
     [](const TempFolder& data) {
       testing::WriteFileBytes(data / "schema.ini",
                               "[items.txt]\nFormat=FixedLength\nColNameHeader=False\nCol1=Code Text Width 2\n");
       testing::WriteFileBytes(data / "items.txt", Codes("", "A1"));
       return WriteSourceLabel(data, TextConnect(data), "items#txt");
     }},
    {".xls", "items.xls",
     [](const TempFolder& data) {
       testing::XlsSheetSpec sheet;
       sheet.name = "Items";
       // as many rows as a sheet of the format holds
       for (int row = 0; row <= 65535; ++row) {
         testing::XlsCellSpec cell;
         cell.row = uint16_t(row), cell.kind = testing::XlsCellSpec::kText, cell.text = row == 0 ? "Code" : "A1";
         sheet.cells.push_back(cell);
       }
       testing::XlsBookSpec book;
       book.sheets.push_back(sheet);
       testing::WriteXlsWorkbook(data / "items.xls", book);
       return WriteSourceLabel(data,
                               "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (data / "items.xls") +
                                   ";Extended Properties=\"Excel 8.0;HDR=Yes\"",
                               "[Items$]");
     }},
    {".xlsx", "items.xlsx",
     [](const TempFolder& data) {
       lxw_workbook* book = workbook_new((data / "items.xlsx").c_str());
       lxw_worksheet* sheet = workbook_add_worksheet(book, "Items");
       worksheet_write_string(sheet, 0, 0, "Code", nullptr);
       for (lxw_row_t row = 1; row <= kRecords; ++row) worksheet_write_string(sheet, row, 0, "A1", nullptr);
       EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
       return WriteSourceLabel(data,
                               "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + (data / "items.xlsx") +
                                   ";Extended Properties=\"Excel 12.0 Xml;HDR=Yes\"",
                               "Items$");
     }},
    {"dBASE", "items.dbf",
     [](const TempFolder& data) {
       testing::WriteFileBytes(data / "items.dbf",
                               testing::DbaseTableBytes(0x03, {{"CODE", 'C', 2}},
                                                        std::vector<std::string>(kRecords, "A1")));
       return WriteSourceLabel(data,
                               "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DSN=dBASE "
                               "Files;DBQ=" + data.path() + ";DefaultDir=" + data.path() + ";DriverId=533;\"",
                               "items");
     }},
    {"SQLite", "shop.db",
     [](const TempFolder& data) {
       WriteSqliteTable(data / "shop.db");
       return WriteSourceLabel(data, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (data / "shop.db") + ";",
                               "items");
     }},
    {"ODBC", "shop.db",
     [](const TempFolder& data) {
       if (!fs::exists(kSqliteOdbcDriver)) return false;
       WriteSqliteTable(data / "shop.db");
       return WriteSourceLabel(data, "Driver=SQLite3;Database=" + (data / "shop.db") + ";", "items");
     }},
    {"prompt file", "answers.txt",
     [](const TempFolder& data) {
       testing::WriteFileBytes(data / "answers.txt", Codes("", "~Item,A1~\n~*QUANT,1~\n"));
       LabelState label = testing::PromptItemLabel();
       label.printOptions.repeatCount = kCopies;
       testing::WriteBytes(data / "label.lbx", testing::LabelFileBytes(label));
       return true;
     }},
};

// When a row's signal comes: a time after the start, or once the job reads its data.
struct Stop {
  int signal;
  const char* name;
  double after;  // seconds after the start; below 0: as it opens its data
};

struct Ending {
  testing::StopSent sent = testing::StopSent::not_sent;
  bool ended = false;
  int status = 0;
  std::string standardError;
  std::vector<std::string> left;  // what of the output file is there
};

// What of out.pdf is in the folder: the file, or the hidden part a print writes first.
std::vector<std::string> OutputIn(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().find("out.pdf") != std::string::npos)
      found.push_back(entry.path().filename().string());
  return found;
}

// Waits until the file is opened (by the one job that reads it now), or until ended() says the job ended.
bool AwaitOpen(const std::string& file, const std::function<bool()>& ended) {
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, file.c_str(), IN_OPEN) < 0) {
    ADD_FAILURE() << "cannot watch " << file;
    if (watch >= 0) close(watch);
    return false;
  }
  bool opened = false;
  while (!opened && !ended()) {
    pollfd ready{watch, POLLIN, 0};
    opened = poll(&ready, 1, 1) == 1;
  }
  close(watch);
  return opened;
}

// Starts the job with its settings and output in a folder of its own, stops it and waits for its end.
Ending StopJob(const TempFolder& data, const Source& source, const Stop& stop) {
  const TempFolder own;
  std::vector<std::string> args{"-p", data / "label.lbx", "-ff=" + (own / "out.pdf")};
  if (std::string(source.file) == "answers.txt") args.push_back("-PROMPTFILE=" + (data / source.file));
  const pid_t pid = testing::StartProgramHeadless(ZENTAGRA_EXECUTABLE, args, own, own / "no-cups.sock",
                                                  own / "stderr.txt", O_TRUNC);
  // The start: posix_spawn returns once the process is zentagra.
  const auto started = std::chrono::steady_clock::now();
  Ending ending;
  if (pid == 0) return ending;
  const auto reaped = [&] { return waitpid(pid, &ending.status, WNOHANG) == pid; };
  bool gone = false;
  if (stop.after >= 0) {
    ending.sent = testing::SignalAfter(pid, started, std::chrono::duration<double>(stop.after), stop.signal,
                                       [&] { return gone = reaped(); });
  } else if (AwaitOpen(data / source.file, [&] { return gone = reaped(); }) && kill(pid, stop.signal) == 0) {
    ending.sent = testing::StopSent::to_the_program;
  }
  ending.ended = gone || testing::WaitFor(reaped, 120);
  if (!ending.ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &ending.status, 0);
  }
  std::ifstream in(own / "stderr.txt");
  ending.standardError.assign(std::istreambuf_iterator<char>(in), {});
  ending.left = OutputIn(own.path());
  return ending;
}

TEST(StopSignalTable, EveryJobEndsWithItsSignalAndOneLineFromItsFirstInstantOn) {
  std::vector<Stop> stops;
  for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}})
    for (const double after : {0.01, 0.05, 0.2, 1.0}) stops.push_back({signal, name, after});
  for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}})
    stops.push_back({signal, name, -1.0});
  const TempFolder odbc;
  testing::WriteFileBytes(odbc / "odbc.ini", "");
  testing::WriteFileBytes(odbc / "odbcinst.ini", std::string("[SQLite3]\nDriver=") + kSqliteOdbcDriver + "\n");
  testing::ScopedEnv systemIni("ODBCSYSINI", odbc.path().c_str());
  testing::ScopedEnv userIni("ODBCINI", (odbc / "odbc.ini").c_str());
  for (const Source& source : kSources) {
    SCOPED_TRACE(source.name);
    const TempFolder data;
    if (!source.make(data)) {
      ADD_FAILURE() << "no " << source.name << " source on this machine (tools/install-deps)";
      continue;
    }
    // The rows of the times side by side, each waiting for its own moment and its own end; then those that stop
    // a job as it opens its data, one at a time, so that the job that opens the file is the row's.
    std::vector<std::future<Ending>> rows;
    for (const Stop& stop : stops)
      if (stop.after >= 0)
        rows.push_back(std::async(std::launch::async, [&data, &source, stop] { return StopJob(data, source, stop); }));
    // (Deferred, each runs when its ending is asked for, after those of all the rows before it.)
    for (const Stop& stop : stops)
      if (stop.after < 0)
        rows.push_back(std::async(std::launch::deferred, [&data, &source, stop] { return StopJob(data, source, stop); }));
    for (size_t i = 0; i < rows.size(); ++i) {
      const Stop& stop = stops[i];
      const std::string row = std::string(stop.name) +
                              (stop.after < 0 ? " as it opens its data" : " at " + std::to_string(stop.after) + " s");
      SCOPED_TRACE(row);
      const Ending ending = rows[i].get();
      ASSERT_NE(ending.sent, testing::StopSent::not_sent) << "the job ended before it was told to stop: "
                                                          << ending.standardError;
      ASSERT_TRUE(ending.ended) << "the job went on after the signal";
      EXPECT_TRUE(ending.left.empty()) << ending.left.front();
      if (ending.sent == testing::StopSent::before_its_first_instruction && WIFSIGNALED(ending.status)) {
        EXPECT_EQ(WTERMSIG(ending.status), stop.signal);
        EXPECT_EQ(ending.standardError, "");
        std::cout << source.name << ", " << row << ": the system had not run the program's first instruction yet\n";
        continue;
      }
      EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 128 + stop.signal)
          << "status " << ending.status << ": " << ending.standardError;
      const std::string line = std::string("Zentagra: Nothing was printed: the job was stopped by ") + stop.name + " ";
      EXPECT_EQ(ending.standardError.rfind(line, 0), 0u) << ending.standardError;
      // As it opens its data the job reads it; on a busy machine the signal may come once it has read it.
      if (stop.after < 0) {
        const std::string where = ending.standardError.substr(std::min(line.size(), ending.standardError.size()));
        EXPECT_TRUE(where.starts_with("while it read its records") || where.starts_with("as it began to print") ||
                    where.starts_with("after "))
            << ending.standardError;
      }
      EXPECT_EQ(ending.standardError.find('\n'), ending.standardError.size() - 1) << ending.standardError;
    }
  }
}

}  // namespace
}  // namespace zt
