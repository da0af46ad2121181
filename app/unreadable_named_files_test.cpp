// A FIFO, /dev/zero or a folder where the program expects a data-link file, a FoxPro database container, a text
// source's schema.ini or its own settings.ini, or where a label names its data file (of every kind of source): the
// run ends at once with one line naming the file and what it is, never waiting for a writer, reading without end or
// handing the path to a driver.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/file_bytes.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"
#include "testsupport/wait_for.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

enum class Thing { fifo, devZero, folder, procFile };
enum class Reader { dataLink, container, schema, settings };

struct UnreadableCase {
  const char* name;
  Thing thing;
  Reader reader;
};

// A label whose barcode reads field F1 of a table of the connection.
LabelState SourceBoundLabel(const std::string& connection, const std::string& table) {
  LabelState label;
  testing::MakeLetter30(label);
  label.objects.clear();
  label.objects.push_back(testing::Code128Object(144, -500, 3000, -800, 14, sourceDatabase));
  CConnectionRecord& c = label.objects[0]->connection;
  c.connectionString = connection;
  c.recordSource = 0;
  c.tableName = table;
  c.fieldTextInUse = 0;
  c.fieldName = "F1";
  label.printOptions.recordGrouping = 1;
  label.printOptions.quantitySource = "<Determine From Database>";
  return label;
}

void Make(Thing thing, const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  switch (thing) {
    case Thing::fifo: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
    case Thing::devZero: fs::create_symlink("/dev/zero", path); break;
    case Thing::folder: fs::create_directory(path); break;
    case Thing::procFile: fs::create_symlink("/proc/self/mem", path); break;
  }
}

// What `zentagra -p` said and how it ended, printing the label into out.pdf of temp.
struct Printed {
  bool ended = false;
  int status = 0;
  std::string said;
};

Printed PrintToFile(const TempFolder& temp, const LabelState& label) {
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(label));
  const std::string errors = temp / "stderr.txt";
  const pid_t pid = testing::StartProgramHeadless(
      ZENTAGRA_EXECUTABLE, {"-p", temp / "label.lbx", "-ff=" + (temp / "out.pdf")}, temp, temp / "no-cups.sock",
      errors, O_TRUNC);
  Printed printed;
  if (pid == 0) return printed;
  // Generous for a busy machine; a reader or driver that waits for a writer never ends.
  printed.ended = testing::WaitFor([&] { return waitpid(pid, &printed.status, WNOHANG) == pid; }, 60);
  if (!printed.ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &printed.status, 0);
  }
  std::ifstream in(errors);
  printed.said.assign(std::istreambuf_iterator<char>(in), {});
  return printed;
}

// What the program calls the thing, where it says why it is not read.
const char* KindOf(Thing thing) {
  switch (thing) {
    case Thing::fifo: return "a FIFO (named pipe)";
    case Thing::devZero: return "a character device";
    case Thing::folder: return "a folder";
    case Thing::procFile: break;
  }
  return "a file of the kernel's /proc file system";
}

class UnreadableNamedFiles : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableNamedFiles, AreRefusedAtOnceWithOneLine) {
  const UnreadableCase& c = GetParam();
  const TempFolder temp;
  std::string named;
  LabelState label;
  switch (c.reader) {
    case Reader::dataLink:
      named = temp / "link.udl";
      label = SourceBoundLabel("File Name=" + named + ";Uid=;Pwd=;", "items");
      break;
    case Reader::container:
      named = temp / "sales.dbc";
      label = SourceBoundLabel("Provider=VFPOLEDB.1;Data Source=" + named + ";ID=;Password=", "items");
      break;
    case Reader::schema:
      fs::create_directories(temp / "text");
      testing::WriteBytes(temp / "text/items.csv", {'A', '1', '\n'});
      named = temp / "text/schema.ini";
      label = SourceBoundLabel("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (temp / "text") +
                                   ";Extended Properties=\"text;HDR=No;\"",
                               "items#csv");
      break;
    case Reader::settings:
      named = temp / "config/KLD-Zentagra/settings.ini";
      testing::MakeLetter30(label);
      label.printOptions.numberOfLabels = 1;
      break;
  }
  Make(c.thing, named);
  const Printed printed = PrintToFile(temp, label);
  const auto& [ended, status, said] = printed;
  ASSERT_TRUE(ended) << "the program waited on " << named;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  const std::string what = KindOf(c.thing) + std::string(", not a regular file");
  if (c.reader == Reader::settings) {
    // The program runs on its defaults and says so.
    EXPECT_EQ(said, "Zentagra: The settings file " + named + " cannot be read: it is " + what +
                        "; it is kept as it is, and the program runs on default settings without saving them.\n");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    EXPECT_TRUE(fs::exists(temp / "out.pdf"));
  } else {
    EXPECT_NE(said.find("'" + named + "' cannot be read: it is " + what + "."), std::string::npos) << said;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << said;
    EXPECT_FALSE(fs::exists(temp / "out.pdf"));
  }
  // Left as it was.
  struct stat st {};
  ASSERT_EQ(lstat(named.c_str(), &st), 0);
  EXPECT_TRUE(c.thing == Thing::fifo     ? S_ISFIFO(st.st_mode)
              : c.thing == Thing::folder ? S_ISDIR(st.st_mode)
                                         : S_ISLNK(st.st_mode));
}

enum class Source { text, dBase, excel, access, sqliteOdbc, dataLink };

struct DataFileCase {
  const char* name;
  Thing thing;
  Source source;
};

class DataFilesThatAreNoFiles : public ::testing::TestWithParam<DataFileCase> {};

// The file a label names as its data, of every kind of source, is a FIFO, a device, a folder or a file of /proc:
// the job is refused in one line that names it and says what it is, before any reader or driver opens it.
TEST_P(DataFilesThatAreNoFiles, AreRefusedInOneLineSayingWhatTheyAre) {
  const DataFileCase& c = GetParam();
  const TempFolder temp;
  testing::WriteFileBytes(temp / "odbc.ini", "");
  testing::WriteFileBytes(temp / "odbcinst.ini",
                          "[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n");
  testing::ScopedEnv systemIni("ODBCSYSINI", temp.path().c_str());
  testing::ScopedEnv userIni("ODBCINI", (temp / "odbc.ini").c_str());
  std::string named;
  LabelState label;
  switch (c.source) {
    case Source::text:
      named = temp / "text/items.csv";
      label = SourceBoundLabel("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (temp / "text") +
                                   ";Extended Properties=\"text;HDR=No;\"",
                               "items#csv");
      break;
    case Source::dBase:
      named = temp / "tables/items.dbf";
      label = SourceBoundLabel("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (temp / "tables") +
                                   ";Extended Properties=dBASE IV;",
                               "items");
      break;
    case Source::excel:
      named = temp / "book.xlsx";
      label = SourceBoundLabel("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + named +
                                   ";Extended Properties=\"Excel 12.0 Xml;HDR=No\"",
                               "S$");
      break;
    case Source::access:
      named = temp / "shop.mdb";
      label = SourceBoundLabel("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + named + ";", "items");
      break;
    case Source::sqliteOdbc:
      named = temp / "shop.db";
      label = SourceBoundLabel("Driver=SQLite3;Database=" + named + ";", "items");
      break;
    case Source::dataLink:
      named = temp / "link.udl";
      label = SourceBoundLabel("File Name=" + named + ";", "items");
      break;
  }
  Make(c.thing, named);
  const Printed printed = PrintToFile(temp, label);
  const auto& [ended, status, said] = printed;
  ASSERT_TRUE(ended) << "the program waited on " << named;
  const std::string what = KindOf(c.thing);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("'" + named + "' cannot be read: it is " + what + ", not a regular file."), std::string::npos)
      << said;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << said;
  EXPECT_FALSE(fs::exists(temp / "out.pdf"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sources, DataFilesThatAreNoFiles, ::testing::Values(
    DataFileCase{"text_fifo", Thing::fifo, Source::text},
    DataFileCase{"text_dev_zero", Thing::devZero, Source::text},
    DataFileCase{"text_folder", Thing::folder, Source::text},
    DataFileCase{"dbase_fifo", Thing::fifo, Source::dBase},
    DataFileCase{"dbase_dev_zero", Thing::devZero, Source::dBase},
    DataFileCase{"dbase_folder", Thing::folder, Source::dBase},
    DataFileCase{"excel_fifo", Thing::fifo, Source::excel},
    DataFileCase{"excel_dev_zero", Thing::devZero, Source::excel},
    DataFileCase{"excel_folder", Thing::folder, Source::excel},
    DataFileCase{"access_fifo", Thing::fifo, Source::access},
    DataFileCase{"access_dev_zero", Thing::devZero, Source::access},
    DataFileCase{"access_folder", Thing::folder, Source::access},
    DataFileCase{"access_proc_file", Thing::procFile, Source::access},
    DataFileCase{"sqlite_odbc_fifo", Thing::fifo, Source::sqliteOdbc},
    DataFileCase{"sqlite_odbc_dev_zero", Thing::devZero, Source::sqliteOdbc},
    DataFileCase{"sqlite_odbc_folder", Thing::folder, Source::sqliteOdbc},
    DataFileCase{"udl_fifo", Thing::fifo, Source::dataLink},
    DataFileCase{"udl_dev_zero", Thing::devZero, Source::dataLink},
    DataFileCase{"udl_folder", Thing::folder, Source::dataLink}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, UnreadableNamedFiles, ::testing::Values(
    UnreadableCase{"udl_fifo", Thing::fifo, Reader::dataLink},
    UnreadableCase{"udl_dev_zero", Thing::devZero, Reader::dataLink},
    UnreadableCase{"udl_folder", Thing::folder, Reader::dataLink},
    UnreadableCase{"dbc_fifo", Thing::fifo, Reader::container},
    UnreadableCase{"dbc_dev_zero", Thing::devZero, Reader::container},
    UnreadableCase{"dbc_folder", Thing::folder, Reader::container},
    UnreadableCase{"schema_ini_fifo", Thing::fifo, Reader::schema},
    UnreadableCase{"schema_ini_dev_zero", Thing::devZero, Reader::schema},
    UnreadableCase{"schema_ini_folder", Thing::folder, Reader::schema},
    UnreadableCase{"settings_ini_fifo", Thing::fifo, Reader::settings},
    UnreadableCase{"settings_ini_dev_zero", Thing::devZero, Reader::settings},
    UnreadableCase{"settings_ini_folder", Thing::folder, Reader::settings}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace zt
