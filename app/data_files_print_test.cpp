// The program printing from data files as `zentagra -p` does, without a display: the files it reads are left as
// it found them, text that is not what its file says is refused in one line naming where it stands, and a value
// either prints or refuses its label.
#include <glib.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-stdio.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/label_pdf_testing.h"
#include "app/printed_values_testing.h"
#include "barcode/symbology_table.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "platform/database/sources/dbase_files_testing.h"
#include "platform/database/sources/file_source_testing.h"
#include "platform/database/sources/foxpro_files_testing.h"
#include "platform/database/sources/xls_writer_testing.h"
#include "platform/database/sources/xlsb_writer_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_postgres.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"
#include "xlsxwriter.h"

namespace zt {
namespace {

using testing::PrintedValueCase;
using testing::PrintedValues;
using testing::PrintLabelToPdf;
using testing::TableLabel;
using testing::TempFolder;

// OdbcDrivers looks for the driver at this one path and writes the same path into the test's
// odbcinst.ini. Where the file lies elsewhere, as on a machine of another architecture, it counts
// as not installed, and the cases that need it are left out rather than failed.
constexpr char kSqliteOdbcDriver[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

// The folder goes in twice, as DBQ and as DefaultDir, inside the quoted Extended Properties. It is
// inserted as it stands, so it must hold no semicolon or double quote. The table is not part of
// the string: a label names it apart, as the file without its extension, "items" for items.dbf.
std::string DbaseConnect(const std::string& folder) {
  return "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DSN=dBASE Files;DBQ=" + folder +
         ";DefaultDir=" + folder + ";DriverId=533;\"";
}

// HDR=No says the files have no header row, but the tests that use this string also write a
// schema.ini with ColNameHeader=True and name fields by their header, such as [[Name]]. They pass
// only when the section in schema.ini wins over the string.
std::string TextConnect(const std::string& folder) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + ";Extended Properties=\"text;HDR=No;\"";
}

// The SHA-256 of a file's bytes; empty when it is not there.
std::string FileHash(const std::string& path) {
  // Binary mode keeps the bytes as they are on disk, so a change of a single byte gives another
  // hash.
  std::ifstream in(path, std::ios::binary);
  // An absent file gives an empty string, while a file of no bytes still has a digest of 64 hex
  // digits. Comparing two results therefore also tells a missing -wal from an empty one: for a
  // closed writer both sides are empty, and a -wal made by the job would show as a difference.
  if (!in) return {};
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // GLib hands back a string the caller owns, so it is copied into a std::string before g_free
  // releases it.
  gchar* hash = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()),
                                            bytes.size());
  std::string text = hash;
  g_free(hash);
  return text;
}

// Runs the statements of the string one after another and stops at the first that fails. ASSERT_EQ
// needs a function that returns nothing and leaves just this one: after a failure the caller goes
// on with the test already marked as failed, and SQLite's own message is in the output.
void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

// unixODBC's files in the test's folder, odbc.ini empty: no data source of the machine reaches the job.
struct PrivateOdbcFiles {
  // Points both places unixODBC looks in at the test's folder: ODBCSYSINI is the folder of
  // odbcinst.ini and of the system's data sources, ODBCINI the user's file of data sources. The
  // program inherits the environment, so this object has to be a named local that lives until the
  // job has run.
  explicit PrivateOdbcFiles(const TempFolder& temp)
      : systemIni("ODBCSYSINI", temp.path().c_str()), userIni("ODBCINI", (temp / "odbc.ini").c_str()) {
    // The file is emptied here, so a case that needs a data source must write its odbc.ini after
    // this object is built. The other way round its entry would be wiped and the DSN would name
    // nothing.
    testing::WriteBytes(temp / "odbc.ini", "");
  }
  testing::ScopedEnv systemIni, userIni;
};

// How a program that writes a WAL database left it: still open, killed (its -wal and -shm with the last records
// left behind), closed (the records in the file, no -wal or -shm), or killed and its -shm taken away since.
enum class WalWriter { open, killed, closed, killedAndIndexGone };

// A database in WAL mode whose last records went to its -wal, as another program writes it. The writer stays open
// (returned), or ends as `how` says.
sqlite3* WalDatabase(const std::string& path, WalWriter how) {
  // Puts one record into the database file and one into its -wal, so that a reader of the file
  // alone finds A-1 and misses B-2. The handle comes in by reference because the caller decides
  // whether the connection is kept, closed or dropped with its process.
  const auto write = [&](sqlite3*& db) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // With wal_autocheckpoint at 0 SQLite does not move the log into the database by itself after
    // a commit. Without it, where the last record lies would depend on the size of the log.
    Exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
             "CREATE TABLE items (code TEXT, name TEXT); INSERT INTO items VALUES ('A-1', 'InTheFile');");
    // The TRUNCATE checkpoint first moves the table and A-1 into the database file and cuts the
    // -wal to no bytes. The insert after it is then the one thing in the log. Swapping the two
    // statements would carry B-2 into the file as well and leave nothing for the test to show.
    Exec(db, "PRAGMA wal_checkpoint(TRUNCATE); INSERT INTO items VALUES ('B-2', 'OnlyInTheWal');");
  };
  // The open writer lives in the test's own process, and the caller owns the connection it gets
  // back: it must stay open for as long as the files are compared.
  if (how == WalWriter::open) {
    sqlite3* db = nullptr;
    write(db);
    return db;
  }
  // A second process is needed for the other endings: its connection can vanish without
  // sqlite3_close, which leaves -wal and -shm on disk, while the test itself goes on.
  const pid_t child = fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    write(db);
    // When the last connection to a WAL database closes, SQLite checkpoints the log into the file
    // and deletes -wal and -shm. This is what makes the closed case: both records in shop.db and
    // nothing beside it.
    if (how == WalWriter::closed) sqlite3_close(db);
    // _exit also skips the exit handlers and the flushing of output buffers that the child copied
    // from the test program, which would otherwise run or print twice.
    _exit(0);  // no close: the -wal stays with its records
  }
  int status = 0;
  // The files have their final state once the child is gone, so the wait comes before the -shm is
  // removed and before the caller lists and hashes the folder.
  waitpid(child, &status, 0);
  if (how == WalWriter::killedAndIndexGone) std::filesystem::remove(path + "-shm");
  // Null tells the caller that there is no connection of its own to close.
  return nullptr;
}

// The names in the folder.
std::vector<std::string> FolderList(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory is walked in no fixed order. Sorting makes two listings comparable with a plain
  // equality, so that a difference means a file came or went.
  std::sort(names.begin(), names.end());
  return names;
}

// One way for a label to reach the same SQLite file. Both WAL tests go through the table of these,
// and a new entry is covered by both without further code.
struct WalRoad {
  // Becomes the first part of a test's name through WalCaseName, so it may hold letters, digits
  // and underscores but no spaces.
  const char* what;
  // the connection string of the label, given the database's path and the test's folder (ODBC's files there)
  std::function<std::string(const std::string&, const TempFolder&)> connect;
};

// Carries no state of its own; the parameter pairs a road with the way the writer ended, and the
// test builds its folder and database afresh for each pair.
class WalDatabasePrint : public ::testing::TestWithParam<std::tuple<WalRoad, WalWriter>> {};

// A database another program writes is read as it stands, its -wal included, and its folder keeps the files it had:
// no -shm or -wal is made beside it, and neither the database nor its -wal changes by a byte.
TEST_P(WalDatabasePrint, LeavesTheDatabaseAndItsFolderAsFound) {
  const auto& [road, how] = GetParam();
  TempFolder temp;
  const PrivateOdbcFiles odbc(temp);
  // The database gets a folder of its own because odbc.ini, odbcinst.ini and out.pdf are written
  // to the test's folder. In one folder they would appear in the listing and hide, or look like, a
  // file left beside the database.
  std::filesystem::create_directory(temp / "data");
  const std::string database = temp / "data/shop.db";
  sqlite3* writer = WalDatabase(database, how);
  // The road may write ODBC's files as well as give a string, so it is called after
  // PrivateOdbcFiles has emptied odbc.ini and before the program runs. An empty string means that
  // the driver it needs is absent.
  const std::string connect = road.connect(database, temp);
  if (connect.empty()) GTEST_SKIP() << "the SQLite3 ODBC driver is not installed";
  // The state to compare with is taken after the writer has finished its part and before the
  // program starts. With the writer open or killed it lists shop.db, shop.db-shm and shop.db-wal,
  // with the writer closed just shop.db.
  const std::vector<std::string> listed = FolderList(temp / "data");
  const std::string before = FileHash(database), walBefore = FileHash(database + "-wal");

  const std::string pdf = temp / "out.pdf";
  const auto ending = PrintLabelToPdf(temp, TableLabel(connect, "items", "[[code]]=[[name]]", 2), pdf).ending;
  EXPECT_EQ(ending.exitCode, 0) << ending.standardError;
  const std::string text = testing::PdfText(pdf);
  EXPECT_NE(text.find("A-1=InTheFile"), std::string::npos) << text;
  // This is the record that a read of shop.db alone would lose in the open and killed cases. In
  // the closed case it comes from the file itself, and the same text is expected.
  EXPECT_NE(text.find("B-2=OnlyInTheWal"), std::string::npos) << text;
  EXPECT_EQ(FolderList(temp / "data"), listed);
  EXPECT_EQ(FileHash(database), before);
  EXPECT_EQ(FileHash(database + "-wal"), walBefore);
  // The writer is closed after the comparisons and not before: as the last connection it would
  // checkpoint the log and delete -wal and -shm, and the listing and both hashes would differ
  // through the test's own doing.
  if (writer) sqlite3_close(writer);
}

// Registers the driver under the name SQLite3, which the connection strings use as Driver=SQLite3.
// It writes to the folder that ODBCSYSINI names, so it works together with PrivateOdbcFiles. The
// result is a flag in the form of a string: empty when the driver is absent, in which case nothing
// is written, and "ok" otherwise.
std::string OdbcDrivers(const TempFolder& temp) {
  if (!std::filesystem::exists(kSqliteOdbcDriver)) return {};
  testing::WriteBytes(temp / "odbcinst.ini", std::string("[SQLite3]\nDriver=") + kSqliteOdbcDriver + "\n");
  return "ok";
}

// The first road needs no ODBC driver and so runs on any machine. The other two return an empty
// string where the driver is absent, and the tests take that as the sign to leave the case out.
const WalRoad kWalRoads[] = {
    {"AccessNamed",
     [](const std::string& db, const TempFolder&) {
       // The string names the Access driver but Dbq leads to a SQLite file. The tests expect its
       // records all the same, so what the file holds has to decide how it is read, not the
       // driver's name.
       return "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + db + ";";
     }},
    {"OdbcDriver",
     [](const std::string& db, const TempFolder& temp) {
       return OdbcDrivers(temp).empty() ? std::string() : "Driver=SQLite3;Database=" + db + ";";
     }},
    {"OdbcDataSourceName",
     [](const std::string& db, const TempFolder& temp) {
       if (OdbcDrivers(temp).empty()) return std::string();
       // Replaces the empty odbc.ini with one data source. The connection string then carries
       // nothing but its name, and the program has to find the path of the database through this
       // file.
       testing::WriteBytes(temp / "odbc.ini", "[shop]\nDriver=SQLite3\nDatabase=" + db + "\n");
       return std::string("DSN=shop;Uid=;Pwd=;");
     }},
};

std::string WalCaseName(const ::testing::TestParamInfo<std::tuple<WalRoad, WalWriter>>& info) {
  // Indexed by the value of WalWriter, so the order must follow the enum: AccessNamed with killed,
  // value 1, gives "AccessNamedWalLeftBehind". The fourth value, killedAndIndexGone, has no name
  // here and must not be added to the suite's values without one, or the index would run past the
  // array.
  static const char* const kWriters[] = {"WriterOpen", "WalLeftBehind", "WriterClosed"};
  return std::string(std::get<0>(info.param).what) + kWriters[static_cast<int>(std::get<1>(info.param))];
}

// Three roads and three endings make nine tests. The ending killedAndIndexGone is kept out because
// it is expected to end in a refusal, which the next test checks.
INSTANTIATE_TEST_SUITE_P(Roads, WalDatabasePrint,
                         ::testing::Combine(::testing::ValuesIn(kWalRoads),
                                            ::testing::Values(WalWriter::open, WalWriter::killed, WalWriter::closed)),
                         WalCaseName);

// A -wal whose records cannot be read without making its index beside it: the job refuses in one line that names
// the database and why, rather than print the file without them; the folder stays as it was.
TEST(DataFilesPrint, AWalDatabaseWhoseLogLacksItsIndexIsRefusedNamingIt) {
  for (const WalRoad& road : kWalRoads) {
    SCOPED_TRACE(road.what);
    TempFolder temp;
    const PrivateOdbcFiles odbc(temp);
    std::filesystem::create_directory(temp / "data");
    const std::string database = temp / "data/shop.db";
    // This ending returns null, so there is no connection to keep or close.
    WalDatabase(database, WalWriter::killedAndIndexGone);
    const std::string connect = road.connect(database, temp);
    // The loop goes on with the next road here instead of skipping the test, because the
    // Access-named road needs no driver and still has to be checked.
    if (connect.empty()) continue;  // the SQLite3 ODBC driver is not installed
    const std::vector<std::string> listed = FolderList(temp / "data");

    const std::string pdf = temp / "out.pdf";
    const auto ending =
        PrintLabelToPdf(temp, TableLabel(connect, "items", "[[code]]=[[name]]", 2), pdf).ending;
    EXPECT_EQ(ending.exitCode, 1);
    // The message has to carry the full path of the database, in quotes, whichever road led to it.
    // With a data source name the label itself does not hold that path.
    EXPECT_NE(ending.standardError.find("'" + database + "' cannot be read without making a file beside it"),
              std::string::npos)
        << ending.standardError;
    // One newline means one line: the reason stands alone, with no further warning of a library or
    // of the program around it.
    EXPECT_EQ(std::count(ending.standardError.begin(), ending.standardError.end(), '\n'), 1)
        << ending.standardError;
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(FolderList(temp / "data"), listed);
  }
}


// A dBASE value that is not valid in the code page its table names refuses the job in one line that names the
// file, the record and the field, whether it is the first record or a later one; no page is printed.
TEST(DataFilesPrint, TextNotValidInItsCodePageRefusesTheJobNamingRecordAndField) {
  // A driver of 0 leaves the table's language driver byte as the builder made it, and a null cpg
  // writes no .cpg file, so a case names its code page in one way or the other. The record counts
  // from 1, and charset is the text the message must give, which for the unknown driver includes
  // the explanation in brackets.
  const struct {
    const char* what;
    unsigned char driver;
    const char* cpg;
    std::vector<std::string> names;
    const char* charset;
    int record;
  } cases[] = {
      {"a UTF-8 .cpg over a Windows-1252 letter, first record", 0, "65001", {"Caf\xE9", "Tea"}, "UTF-8", 1},
      {"a UTF-8 .cpg over a Windows-1252 letter, later record", 0, "65001", {"Tea", "Milk", "Caf\xE9"}, "UTF-8", 3},
      {"Shift JIS of language driver 0x13 with a cut letter", 0x13, nullptr, {"AB\x82", "CD"}, "CP932", 1},
      // Big5 leaves 0x80 undefined, where the system's table has a control character
      {"Big5's undefined 0x80 of a .cpg, later record", 0, "950", {"AB", "C\x80"}, "CP950", 2},
      // A driver whose code page is not known: its ASCII prints, a letter beyond it is not guessed.
      {"a letter beyond ASCII under an unknown language driver", 0x5A, nullptr, {"Tea", "Caf\xE9"},
       "ASCII (its language driver 0x5A names no code page known here)", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    std::vector<std::string> records;
    // A name is padded with spaces and cut to the 8 bytes of NAME, then comes a QTY of 5: "Tea"
    // gives "Tea" and five spaces, then "    1", 13 bytes in all. The lengths must match the
    // declared fields, or later fields and records would shift. The padding also puts a space
    // after a cut letter such as 0x82, which cannot complete it.
    for (const std::string& name : c.names) records.push_back((name + "        ").substr(0, 8) + "    1");
    std::string table = testing::DbaseTableBytes(0x03, {{"NAME", 'C', 8}, {"QTY", 'N', 5}}, records);
    // Byte 29 of a dBASE header is the language driver, which names the code page of the table's
    // text. The cast is needed because 0x5A and the like come as unsigned char and the table is a
    // string of char.
    if (c.driver) table[29] = static_cast<char>(c.driver);
    testing::WriteBytes(temp / "items.dbf", table);
    // A .cpg file stands beside the table under the same base name and holds the code page's
    // number as text, such as 65001 for UTF-8.
    if (c.cpg) testing::WriteBytes(temp / "items.cpg", c.cpg);
    const std::string pdf = temp / "out.pdf";
    const auto ending = PrintLabelToPdf(temp, TableLabel(DbaseConnect(temp.path()), "items", "[[NAME]]",
                                                         static_cast<int>(c.names.size())),
                                        pdf)
                            .ending;
    EXPECT_EQ(ending.exitCode, 1) << ending.standardError;
    // The whole of standard error is compared, not a part of it, so an extra line, a missing name
    // or a record counted from 0 fails the case.
    EXPECT_EQ(ending.standardError, "Zentagra: Nothing was printed: The table \"items\" of the data source \"" +
                                        temp.path() + "\" cannot be read: '" + (temp / "items.dbf") +
                                        "' holds text that is not valid in its character set " + c.charset +
                                        " in record " + std::to_string(c.record) + ", field NAME.\n");
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
}

// A memo field that points past the end of its memo file loses its memo: the job is refused naming the memo
// file, the record and the field, rather than printing the record as if it had no memo.
TEST(DataFilesPrint, AMemoPointerPastItsMemoFileRefusesTheJobNamingIt) {
  TempFolder temp;
  // NOTE holds the number of a memo block as right-aligned digits in 10 bytes, so this record asks
  // for block 99. The 8 bytes of NAME come first, padded with spaces.
  testing::WriteBytes(temp / "items.dbf", testing::DbaseTableBytes(0x83, {{"NAME", 'C', 8}, {"NOTE", 'M', 10}},
                                                                   {"Ann     " + std::string("        99")}));
  // The memo file is a header block of 512 bytes, then block 1 with the one memo and its end
  // marks. That makes 524 bytes, while block 99 would begin at 99 times 512, byte 50688, far
  // behind the end.
  std::string memo(512, '\0');
  memo[0] = 2;
  testing::WriteBytes(temp / "items.dbt", memo + "first memo\x1A\x1A");
  const std::string pdf = temp / "out.pdf";
  const auto ending =
      PrintLabelToPdf(temp, TableLabel(DbaseConnect(temp.path()), "items", "[[NAME]] [[NOTE]]", 1), pdf).ending;
  EXPECT_EQ(ending.exitCode, 1) << ending.standardError;
  // The message names the table's path in full and the memo file by its name alone. It also gives
  // the block number as the record holds it, so that the broken pointer can be found in the file.
  EXPECT_EQ(ending.standardError, "Zentagra: Nothing was printed: The table \"items\" of the data source \"" +
                                      temp.path() + "\" cannot be read: '" + (temp / "items.dbf") +
                                      "' is a dBASE table that cannot be read: in record 1, field NOTE points at memo "
                                      "block 99, which its memo file 'items.dbt' does not hold.\n");
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// A memo the label does not print is neither read nor judged: records whose memo field points past the memo
// file print their other fields.
TEST(DataFilesPrint, AMemoTheLabelDoesNotPrintIsNeitherReadNorJudged) {
  TempFolder temp;
  // Three states of a memo field in one table: Ann points at block 99, which the file does not
  // hold, Bob's field is blank, and Cy points at the memo that exists. Ann alone would refuse the
  // job if the label printed NOTE, as the test before this one shows.
  testing::WriteBytes(temp / "items.dbf",
                      testing::DbaseTableBytes(0x83, {{"NAME", 'C', 8}, {"NOTE", 'M', 10}},
                                               {"Ann     " + std::string("        99"), "Bob     " + std::string(10, ' '),
                                                "Cy      " + std::string("         1")}));
  std::string memo(512, '\0');
  memo[0] = 2;
  testing::WriteBytes(temp / "items.dbt", memo + "first memo\x1A\x1A");
  const std::string pdf = temp / "out.pdf";
  const auto ending =
      PrintLabelToPdf(temp, TableLabel(DbaseConnect(temp.path()), "items", "<[[NAME]]>", 3), pdf).ending;
  // ASSERT stops the test here on a failure, since there would be no PDF to take the text from.
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  const std::string text = testing::PdfText(pdf);
  for (const char* name : {"<Ann>", "<Bob>", "<Cy>"}) EXPECT_NE(text.find(name), std::string::npos) << text;
}

// The ODBC data sources Windows sets up for folders of files, "Text Files" and "dBASE Files", are read by the
// program's own readers on every road a label names them by: inside an MSDASQL string, as the string itself, by
// their driver's name and in a file data source; the folder from DBQ, else DefaultDir. Their records print.
TEST(DataFilesPrint, TheTextFilesAndDbaseFilesDataSourcesPrintTheirRows) {
  // The table name differs by kind: a text file is named with its extension, the dot written as #,
  // so "items#csv" is items.csv, while a dBASE table goes by its name without one.
  const struct Kind {
    const char* dataSource;
    const char* driver;
    const char* table;
  } kinds[] = {{"Text Files", "Microsoft Text Driver (*.txt; *.csv)", "items#csv"},
               {"dBASE Files", "Microsoft dBase Driver (*.dbf)", "items"}};
  // The four roads by which a label can name such a source. Each gets the kind and the data folder
  // and returns the connection string; the last one also writes a file, which is why the test's
  // folder is passed to them all. With two kinds this makes eight jobs.
  const std::function<std::string(const Kind&, const std::string&, const TempFolder&)> roads[] = {
      [](const Kind& k, const std::string& folder, const TempFolder&) {
        return "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DSN=" + std::string(k.dataSource) +
               ";DBQ=" + folder + ";DefaultDir=" + folder + ";DriverId=27;FIL=text;MaxBufferSize=2048;\"";
      },
      [](const Kind& k, const std::string& folder, const TempFolder&) {
        // The folder is given by DefaultDir alone here, with no DBQ, which checks that the program
        // falls back to it.
        return "DSN=" + std::string(k.dataSource) + ";DefaultDir=" + folder + ";Uid=;Pwd=;";
      },
      [](const Kind& k, const std::string& folder, const TempFolder&) {
        // The opposite of the road above: the driver's name in braces and the folder in DBQ, with
        // no data source named at all.
        return "Driver={" + std::string(k.driver) + "};DBQ=" + folder + ";";
      },
      [](const Kind& k, const std::string& folder, const TempFolder& temp) {
        // A file data source keeps its settings in a section [ODBC] of its own file. The
        // connection string holds the path of that file and nothing of the driver or the folder,
        // so both must be read from it.
        testing::WriteBytes(temp / "files.dsn", "[ODBC]\nDRIVER=" + std::string(k.driver) + "\nDBQ=" + folder + "\n");
        return "FILEDSN=" + (temp / "files.dsn") + ";Uid=;Pwd=;";
      },
  };
  for (const Kind& kind : kinds)
    for (const auto& road : roads) {
      TempFolder temp;
      const PrivateOdbcFiles odbc(temp);
      // With an empty odbcinst.ini no ODBC driver is registered for the job. Records that print
      // can then have come from the program's own readers alone.
      testing::WriteBytes(temp / "odbcinst.ini", "");
      std::filesystem::create_directory(temp / "data");
      testing::WriteBytes(temp / "data/items.csv", "Code,Name\r\nA-1,Pencil\r\nB-2,Eraser\r\n");
      // The same two records as in the CSV, in fields of 4 and 8 bytes, so one expected text
      // serves both kinds. The field is called CODE here and Code in the CSV and in the label's
      // token: the names have to match whatever their case.
      testing::WriteBytes(temp / "data/items.dbf", testing::DbaseTableBytes(0x03, {{"CODE", 'C', 4}, {"NAME", 'C', 8}},
                                                                            {"A-1 Pencil  ", "B-2 Eraser  "}));
      const std::string connect = road(kind, temp / "data", temp);
      // The trace shows the full string, which tells both the kind and the road of a failing job.
      SCOPED_TRACE(connect);
      const std::string pdf = temp / "out.pdf";
      const auto ending =
          PrintLabelToPdf(temp, TableLabel(connect, kind.table, "[[Code]]=[[Name]]", 2), pdf).ending;
      ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
      const std::string text = testing::PdfText(pdf);
      for (const char* record : {"A-1=Pencil", "B-2=Eraser"})
        EXPECT_NE(text.find(record), std::string::npos) << text;
    }
}

// An untyped column holding a text, then a BLOB.
std::string BlobsDatabase(const TempFolder& temp) {
  const std::string path = temp / "blobs.db";
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // A column without a type has no affinity, so SQLite stores each value as it is given: a text in
  // record 1 and two bytes in record 2. The column as a whole looks like text from its first
  // value, and the bytes turn up later.
  Exec(db, "CREATE TABLE items (data); INSERT INTO items VALUES ('text'); INSERT INTO items VALUES (X'00FF');");
  sqlite3_close(db);
  return path;
}

// A value of bytes, not text, cannot print as text: the label is refused naming the record, the field and why,
// on each road that reads it.
TEST(DataFilesPrint, BytesInATextFieldRefuseTheLabelNamingRecordAndField) {
  // The source writes its file and returns the connection string and the table, or two empty
  // strings where the ODBC driver is absent. The field has to be called data in every case,
  // because the label's token and the expected message are the same for all of them.
  const struct {
    const char* what;
    std::function<std::pair<std::string, std::string>(const TempFolder&)> source;
    int record;  // the first whose value is bytes
  } cases[] = {
      {"a BLOB in an untyped SQLite column, Access-named",
       [](const TempFolder& temp) {
         const std::string path = BlobsDatabase(temp);
         return std::pair{"Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";", std::string("items")};
       },
       2},
      // the driver hands it as the text X'00FF', and calls the column text after its first value
      {"a BLOB in an untyped SQLite column through ODBC",
       [](const TempFolder& temp) {
         const std::string path = BlobsDatabase(temp);
         // Without the driver an empty connection string makes the loop below pass over this case,
         // and the remaining ones still run.
         if (OdbcDrivers(temp).empty()) return std::pair{std::string(), std::string()};
         return std::pair{"Driver=SQLite3;Database=" + path + ";", std::string("items")};
       },
       2},
      // each column reached by its place: a statement may name two alike
      {"a BLOB through ODBC, in a statement whose columns share a name",
       [](const TempFolder& temp) {
         const std::string path = BlobsDatabase(temp);
         if (OdbcDrivers(temp).empty()) return std::pair{std::string(), std::string()};
         return std::pair{"Driver=SQLite3;Database=" + path + ";", std::string("SELECT data, data FROM items")};
       },
       2},
      {"a Visual FoxPro Varbinary field, bytes in every record",
       [](const TempFolder& temp) {
         // The first record holds "ab", which would read well as text. The job is refused at
         // record 1 all the same, because the type of the field says bytes, not the look of its
         // value. The second value is built with its length, as its first byte is a zero that
         // would end a C string at once.
         testing::WriteBytes(temp / "items.dbf",
                             testing::FoxProRawTableBytes({{"data", 'Q', 2, 0x00}},
                                                          {std::string("ab"), std::string("\x00\xFF", 2)}));
         return std::pair{"Provider=VFPOLEDB.1;Data Source=" + temp.path() + ";ID=;Password=;", std::string("items")};
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    const PrivateOdbcFiles odbc(temp);
    // The source is called after PrivateOdbcFiles is set up, since it may register the driver in
    // the folder that object points at.
    const auto [connect, table] = c.source(temp);
    if (connect.empty()) continue;  // the SQLite3 ODBC driver is not installed
    const std::string pdf = temp / "out.pdf";
    const auto ending = PrintLabelToPdf(temp, TableLabel(connect, table, "[[data]]", 2), pdf).ending;
    EXPECT_EQ(ending.exitCode, 1) << ending.standardError;
    EXPECT_EQ(ending.standardError, "Zentagra: Nothing was printed: Record " + std::to_string(c.record) +
                                        ", field \"data\": it holds binary data, not text; the label is not printed.\n");
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
}

// A date an Access file holds that its driver cannot convert (MDB Tools gives 1900-01-00 00:00:00 for a year
// past its range or one before 1900) refuses the job naming record and field. The SQLite3 driver stands in for
// the Access driver through the setting, holding the text MDB Tools gives.
TEST(DataFilesPrint, AnAccessDateItsDriverCannotConvertRefusesTheJobNamingRecordAndField) {
  TempFolder temp;
  const PrivateOdbcFiles odbc(temp);
  if (OdbcDrivers(temp).empty()) GTEST_SKIP() << "the SQLite3 ODBC driver is not installed";
  const std::string stand = temp / "stand.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(stand.c_str(), &db), SQLITE_OK);
  // The first record has a date that reads well, and the second a day 00, which no calendar has.
  // The refusal must therefore name record 2, and Ann's label must not be printed on the way to
  // it.
  Exec(db, "CREATE TABLE items (name TEXT, made DATETIME);"
           "INSERT INTO items VALUES ('Ann', '2020-01-05 00:00:00'), ('Bob', '1900-01-00 00:00:00');");
  sqlite3_close(db);
  // The length of 20 is given because the header begins with a zero byte and holds more: four
  // bytes, the 15 letters of "Standard Jet DB" and a closing zero. The rest is filled with zeros,
  // so the file is known by its header but holds no table of its own.
  testing::WriteBytes(temp / "items.mdb", std::string("\0\x01\0\0Standard Jet DB\0", 20) + std::string(2000, '\0'));
  std::filesystem::create_directories(temp / "config/KLD-Zentagra");
  // The setting must be in place before the program starts. The label still names items.mdb while
  // the driver in the setting opens the SQLite file, so the records come from the one and the
  // message must speak of the other.
  testing::WriteBytes(temp / "config/KLD-Zentagra/settings.ini",
                      "[Database]\nAccessConnect=Driver={SQLite3};Database=" + stand + ";Description=\n");
  const std::string pdf = temp / "out.pdf";
  const auto ending =
      PrintLabelToPdf(temp,
                      TableLabel("Driver={Microsoft Access Driver (*.mdb)};Dbq=" + (temp / "items.mdb") + ";",
                                 "items", "[[name]] [[made]]", 2),
                      pdf)
          .ending;
  EXPECT_EQ(ending.exitCode, 1) << ending.standardError;
  // The path in the message is that of items.mdb, the file the label names, and not that of the
  // database behind the setting. The value is quoted as the driver gave it.
  EXPECT_EQ(ending.standardError, "Zentagra: Nothing was printed: The table \"items\" of the data source \"" +
                                      (temp / "items.mdb") + "\" cannot be read: in record 2, field \"made\" holds a "
                                      "date its driver could not convert (it gives \"1900-01-00 00:00:00\").\n");
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// A decimal column of a server prints with the digits after the point its column declares, as the server holds
// it: numeric(10,2) holding 12.5 prints 12.50.
TEST(DataFilesPrint, AServersDecimalColumnPrintsWithItsScale) {
  if (!testing::PrivatePostgres::Installed()) GTEST_SKIP() << "the PostgreSQL 15 server is not installed";
  if (!std::filesystem::exists(testing::kPostgresOdbcDriver)) GTEST_SKIP() << "odbc-postgresql is not installed";
  testing::PrivatePostgres server;
  // ASSERT ends the test with the server's own message when it does not start or a statement
  // fails, since nothing after it could work without the table.
  ASSERT_TRUE(server.Start("CREATE TABLE prices (price numeric(10,2), rate numeric(8,3)); "
                           "INSERT INTO prices VALUES (12.5, 1.5), (7, -0.05)"))
      << server.Error();
  TempFolder temp;
  const PrivateOdbcFiles odbc(temp);
  const std::string pdf = temp / "out.pdf";
  const std::string connect = server.ConnectionText() + ";Uid=labels;Pwd=labels-pw;";
  // Without ORDER BY a server may return rows in any order. Descending by price puts 12.5 before
  // 7, the order in which the two labels are expected.
  const LabelState label =
      TableLabel(connect, "SELECT price, rate FROM prices ORDER BY price DESC", "<[[price]]/[[rate]]>", 2);
  const auto ending = PrintLabelToPdf(temp, label, pdf).ending;
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  const std::string text = testing::PdfText(pdf);
  // Both labels are looked for as one text, which checks their order too. 12.5 in a column of two
  // decimals gives 12.50, and -0.05 in one of three gives -0.050: zeros are added up to the scale,
  // and the sign and the leading zero stay.
  EXPECT_NE(text.find("<12.50/1.500><7.00/-0.050>"), std::string::npos) << text;
}

// A FoxPro database container reads its tables where its maker kept them: in a folder beside its own
// ("..\\data\\contacts.dbf", as the provider reads it) and through a link, as well as beside it.
TEST(DataFilesPrint, AContainerReadsItsTablesWhereverItsMakerKeptThem) {
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link to a file elsewhere" : "a folder beside the container's");
    TempFolder temp;
    std::filesystem::create_directory(temp / "office");
    std::filesystem::create_directory(temp / "data");
    // The table itself always lies in data, outside the container's folder office. The two passes
    // differ only in how the container reaches it.
    zt::testing::WriteFoxProTable(temp / "data/contacts.dbf", {{"NAME", 'C', 20}}, {{"ACME-CONTACT"}}, "");
    // The path is relative to the container's folder and written with backslashes, as Windows
    // programs keep it. On this system it has to be turned into ../data/contacts.dbf, seen from
    // office, before a file is found.
    std::string path = "..\\data\\contacts.dbf";
    if (link) {
      // The link sits beside the container under the plain name the container then stores, so the
      // path looks local while the file it leads to is elsewhere.
      std::filesystem::create_symlink(temp / "data/contacts.dbf", temp / "office/contacts.dbf");
      path = "contacts.dbf";
    }
    // The rows form a tree by their first two numbers, a row's own and its parent's: the field 3
    // belongs to the table 2, and that to the database 1, which is its own parent. The path of the
    // table is a property of the table's row, and the field's row gives the column its name.
    zt::testing::WriteFoxProContainer(temp / "office/office.dbc",
                                      {{1, 1, "Database", "Database", {}},
                                       {2, 1, "Table", "contacts", {{zt::testing::kContainerPathProperty, path}}},
                                       {3, 2, "Field", "name", {}}});
    const std::string pdf = temp / "out.pdf";
    const auto ending = PrintLabelToPdf(
        temp, TableLabel("Provider=VFPOLEDB.1;Data Source=" + (temp / "office/office.dbc") + ";ID=;Password=",
                         "contacts", "[[name]]", 1),
        pdf).ending;
    ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
    EXPECT_NE(testing::PdfText(pdf).find("ACME-CONTACT"), std::string::npos);
  }
}

// A workbook whose compound file's directory holds many entries beside its workbook (objects embedded in it) is read
// in time linear in its file: its records print.
TEST(DataFilesPrint, AnXlsWithAHugeDirectoryPrintsItsRecords) {
  TempFolder temp;
  testing::XlsBookSpec book;
  testing::XlsCellSpec cell;
  cell.kind = testing::XlsCellSpec::kInlineText;
  cell.text = "InTheWorkbook";
  book.sheets.push_back({"S", {cell}});
  GsfOutput* file = gsf_output_stdio_new((temp / "many.xls").c_str(), nullptr);
  ASSERT_NE(file, nullptr);
  // libgsf writes a compound file in layers: the storage on top of the plain file, and each stream
  // as a child of the storage. The children are closed before the storage, and the storage before
  // the file is let go.
  GsfOutfile* compound = gsf_outfile_msole_new(file);
  const std::string stream = testing::XlsWorkbookStream(book);
  GsfOutput* workbook = gsf_outfile_new_child(compound, "Workbook", FALSE);
  gsf_output_write(workbook, stream.size(), reinterpret_cast<const guint8*>(stream.data()));
  gsf_output_close(workbook);
  g_object_unref(workbook);
  // Each empty stream adds an entry to the directory and nothing else, so 9000 of them make a
  // large directory around one small workbook. A reader that searched the whole list again for
  // each entry would take some 81 million steps where one pass takes 9000.
  for (int i = 0; i < 9000; ++i) {
    GsfOutput* child = gsf_outfile_new_child(compound, ("s" + std::to_string(i)).c_str(), FALSE);
    gsf_output_close(child);
    g_object_unref(child);
  }
  // Closing the storage writes the directory and the tables that make the file readable. It has to
  // follow the last child and come before the program opens the file.
  gsf_output_close(GSF_OUTPUT(compound));
  g_object_unref(compound);
  g_object_unref(file);
  const std::string pdf = temp / "out.pdf";
  // The label asks for [[F1]] because HDR=No leaves the columns without names of their own and
  // they are numbered from F1. The cell's text is then a record and not a heading.
  const auto ending = PrintLabelToPdf(
      temp,
      TableLabel("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (temp / "many.xls") +
                     ";Extended Properties=\"Excel 8.0;HDR=No\"",
                 "S$", "[[F1]]", 1),
      pdf).ending;
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_NE(testing::PdfText(pdf).find("InTheWorkbook"), std::string::npos);
}

// A value longer than a label's text may hold is not left out of the label as its field's token: the label is
// refused in one line naming the record and the field, for texts and for barcodes.
TEST(DataFilesPrint, AValueOverOneMebibyteRefusesTheLabelRatherThanPrintItsToken) {
  TempFolder temp;
  // 1 << 20 is 1048576, so the value has 1048676 letters, 100 over the limit. The letters are
  // plain ASCII, which makes bytes and characters the same number here.
  testing::WriteBytes(temp / "big.csv", "Data\n" + std::string((1 << 20) + 100, 'A') + "\n");
  testing::WriteBytes(temp / "schema.ini", "[big.csv]\nFormat=CSVDelimited\nColNameHeader=True\n");
  // The value -1 stands for the label's text as TableLabel makes it; the others replace that text
  // by a barcode of the symbology. The value is too long for any of these codes to hold, so the
  // expected message shows that the limit on the text is met before a barcode is tried.
  for (const int32_t symbology : {-1, int32_t(kSymQRCode), int32_t(kSymPDF417), int32_t(kSymDataMatrix),
                                  int32_t(kSymCode128)}) {
    SCOPED_TRACE(symbology);
    LabelState label = TableLabel(TextConnect(temp.path()), "big#csv", "[[Data]]", 1);
    if (symbology >= 0) {
      auto barcode = testing::Code128Object(144, -500, 5200, -4000, 14, sourceDatabase);
      barcode->symbology = uint32_t(symbology);
      // The connection is copied from the label's text object into the barcode first. The clear
      // two lines below destroys that object, so the order of these lines matters.
      barcode->connection = label.objects.front()->connection;
      barcode->connection.fieldText = "[[Data]]";
      label.objects.clear();
      label.objects.push_back(std::move(barcode));
    }
    const std::string pdf = temp / "out.pdf";
    const auto ending = PrintLabelToPdf(temp, label, pdf).ending;
    EXPECT_EQ(ending.exitCode, 1) << ending.standardError;
    // One message serves texts and barcodes alike: the record and the field by name, then the
    // limit. It does not repeat the value, so it stays one short line.
    EXPECT_EQ(ending.standardError,
              "Zentagra: Nothing was printed: Record 1, field \"Data\": its value makes the text longer than the "
              "1 MiB a label's text may hold; the label is not printed.\n");
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
}


// A dBASE table of one character field NAME, its language driver byte given.
std::string NamesTable(unsigned char driver, const std::vector<std::string>& names) {
  std::vector<std::string> records;
  // Each name is filled up with spaces, or cut, to the 8 bytes that NAME declares: "Tea" becomes
  // "Tea" and five spaces. A shorter record would make the following one start at the wrong byte.
  for (const std::string& name : names) records.push_back((name + "        ").substr(0, 8));
  std::string table = testing::DbaseTableBytes(0x03, {{"NAME", 'C', 8}}, records);
  // Byte 29 of the header is the language driver. It is written even when it is 0, which means
  // that the table names no code page and another source, a .cpg file or the user's setting, has
  // to give it.
  table[29] = static_cast<char>(driver);
  return table;
}

// UTF-16 or UTF-32 text of ASCII, little-endian.
std::string Widened(const std::string& ascii, size_t unit) {
  // Each letter is followed by unit - 1 zero bytes, which is its UTF-16 or UTF-32 form with the
  // low byte first: "N" with a unit of 4 gives 4E 00 00 00. This holds for ASCII alone, where the
  // upper bytes are zero.
  std::string out;
  for (char c : ascii) {
    out += c;
    out += std::string(unit - 1, '\0');
  }
  return out;
}

// A CSV file and its schema.ini section in the folder; the connection string and table of the label.
std::pair<std::string, std::string> CsvSource(const TempFolder& temp, const std::string& bytes,
                                              const std::string& characterSet) {
  // An empty characterSet leaves the line out of schema.ini, and the program then has to find the
  // encoding from the bytes themselves. Otherwise the number is written as given, such as 12000.
  // The label names the table "items#csv", with # for the dot.
  testing::WriteBytes(temp / "items.csv", bytes);
  testing::WriteBytes(temp / "schema.ini", "[items.csv]\nFormat=CSVDelimited\nColNameHeader=True\n" +
                                               (characterSet.empty() ? "" : "CharacterSet=" + characterSet + "\n"));
  return {TextConnect(temp.path()), "items#csv"};
}

// A SQLite file whose DATETIME column holds a time with its zone offset, as another program wrote it.
std::string StampDatabase(const TempFolder& temp) {
  const std::string path = temp / "stamps.db";
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // SQLite has no type for dates: a DATETIME column takes a number where the text is one and
  // otherwise keeps the text. This stamp is stored letter for letter, with its milliseconds and
  // its offset of -08:00, and must print so.
  Exec(db, "CREATE TABLE stamps (stamp DATETIME); INSERT INTO stamps VALUES ('2024-01-31 12:34:56.789-08:00');");
  sqlite3_close(db);
  return path;
}

// A column of text and numbers as a spreadsheet program writes it from a CSV, as a user saves a sheet typed in it:
// Gnumeric's `ssconvert` (its sheet named after the CSV) or LibreOffice (named after the CSV without ".csv").
enum class SheetMaker { gnumeric, libreOffice };
std::pair<std::string, std::string> MakersWorkbook(const TempFolder& temp, SheetMaker maker, const std::string& type) {
  // The text A-1 comes first and makes the column a mixed one. Of the numbers after it,
  // 1000000000000000 is the kind that a careless conversion would write with an exponent, and 12.5
  // is the one whose point must stay.
  testing::WriteBytes(temp / "mixed.csv", "Code\nA-1\n100000\n2000000\n1000000000000000\n12.5\n");
  const std::string book = temp / ("mixed." + type);
  // Both programs get the same CSV, but LibreOffice is given a folder and names the result after
  // its input, which is why book is called mixed too. Its profile is put in the test's folder, so
  // a LibreOffice already running or the user's own settings have no part in the conversion.
  const std::string command =
      maker == SheetMaker::gnumeric
          ? "ssconvert --export-type=Gnumeric_Excel:" + std::string(type == "xlsx" ? "xlsx2" : "excel_biff8") + " '" +
                (temp / "mixed.csv") + "' '" + book + "' >/dev/null 2>&1"
          : "soffice -env:UserInstallation=file://" + (temp / "office") + " --headless --norestore --convert-to " +
                type + " --outdir '" + temp.path() + "' '" + (temp / "mixed.csv") + "' >/dev/null 2>&1";
  // Both the exit code and the file are checked before the workbook counts as made. On failure the
  // connection is empty and the second string holds the reason in place of a table name, which a
  // test can give as the text of its skip.
  if (std::system(command.c_str()) != 0 || !std::filesystem::exists(book))
    return {std::string(), maker == SheetMaker::gnumeric ? "ssconvert (gnumeric) is not installed"
                                                         : "LibreOffice (libreoffice-calc-nogui) is not installed"};
  // The provider follows the format: ACE with Excel 12.0 for .xlsx, Jet with Excel 8.0 for .xls.
  // IMEX=1 asks for columns of mixed content as text, which is what this workbook is about.
  const std::string properties = type == "xlsx" ? "Microsoft.ACE.OLEDB.12.0;Data Source=" + book +
                                                      ";Extended Properties=\"Excel 12.0;HDR=Yes;IMEX=1\""
                                                : "Microsoft.Jet.OLEDB.4.0;Data Source=" + book +
                                                      ";Extended Properties=\"Excel 8.0;HDR=Yes;IMEX=1\"";
  return {"Provider=" + properties, maker == SheetMaker::gnumeric ? "mixed.csv$" : "mixed$"};
}

// A workbook as Excel 2016 saves one, for Windows or for the Mac, in either date system: its parts in the shapes
// each writes, with the extensions that share names with SpreadsheetML's own elements (x14:workbookPr and
// x15:workbookPr beside workbookPr, x14:slicerStyles beside the styles, markup-compatibility choices). One record:
// Date 2016-05-23, Time 13:05:09, Stamp both, Qty 1825, Price -7.25 and Gtin 4006381333931.
enum class ExcelMaker { windows, mac };
// Writes the parts of the package by hand, because a library would produce its own shapes and not
// those of Excel. The two flags change the workbook part and the date numbers; the styles, the
// headings and the sheet's layout are common to the four workbooks, so a difference in print
// points at the date system or the maker's extras.
std::pair<std::string, std::string> ExcelShapedWorkbook(const TempFolder& temp, ExcelMaker maker, bool date1904) {
  constexpr char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  constexpr char kRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  constexpr char kMc[] = "http://schemas.openxmlformats.org/markup-compatibility/2006";
  constexpr char kX14[] = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main";
  constexpr char kX15[] = "http://schemas.microsoft.com/office/spreadsheetml/2010/11/main";
  constexpr char kX14ac[] = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac";
  const bool mac = maker == ExcelMaker::mac;
  const std::string ns = std::string(" xmlns=\"") + kMain + "\" xmlns:r=\"" + kRel + "\" xmlns:mc=\"" + kMc + "\"";
  // A Choice without a Fallback, holding an element from a namespace of its own. A reader that
  // does not know x15 has to pass over the whole block and go on with the sheets after it.
  const std::string absPath = std::string("<mc:AlternateContent xmlns:mc=\"") + kMc +
                              "\"><mc:Choice Requires=\"x15\"><x15ac:absPath url=\"" +
                              (mac ? "/Users/ann/Desktop/" : "C:\\Users\\ann\\Desktop\\") +
                              "\" xmlns:x15ac=\"http://schemas.microsoft.com/office/spreadsheetml/2010/11/ac\"/>"
                              "</mc:Choice></mc:AlternateContent>";
  // The attribute date1904 is written only for that system; its absence means 1900. The rest of
  // the attributes differ by maker and should not affect what prints.
  const std::string workbookPr =
      mac ? std::string("<workbookPr") + (date1904 ? " date1904=\"1\"" : "") +
                " showInkAnnotation=\"0\" autoCompressPictures=\"0\" defaultThemeVersion=\"124226\"/>"
          : std::string("<workbookPr") + (date1904 ? " date1904=\"1\"" : "") + " defaultThemeVersion=\"166925\"/>";
  // Here lies the trap of this workbook: the extension holds another element whose local name is
  // workbookPr, without date1904. A reader that ignores namespaces would meet it after the real
  // one, take the 1900 system and print the dates of a 1904 workbook 1462 days too early.
  const std::string workbookExtensions =
      mac ? std::string("<extLst><ext uri=\"{79F54976-1DA5-4618-B147-4CDE4B953A38}\" xmlns:x14=\"") + kX14 +
                "\"><x14:workbookPr defaultImageDpi=\"32767\"/></ext><ext uri=\"{7523E5D3-25F3-A5E0-1632-"
                "64F254C22452}\" xmlns:mx=\"http://schemas.microsoft.com/office/mac/excel/2008/main\"><mx:ArchID "
                "Flags=\"2\"/></ext></extLst>"
          : std::string("<extLst><ext uri=\"{140A7094-0E35-4892-8432-C4D2E57EDB9C}\" xmlns:x15=\"") + kX15 +
                "\"><x15:workbookPr chartTrackingRefBase=\"1\"/></ext></extLst>";
  // The same day counted from two starts: 42513 less 41051 is 1462 days, the distance between the
  // two systems. Reading either number in the wrong system would miss the expected date by that
  // much.
  const std::string date = date1904 ? "41051" : "42513";
  // The map sorts the parts by name, so "[Content_Types].xml" comes first whatever the order here.
  // The sheet is reached by its id rId1, which stands second in the relationships. A cell is a
  // date through its style alone: s="1" picks the second entry of cellXfs, with format 14. The
  // time is a part of a day: 13:05:09 is 47109 seconds, and 47109 / 86400 gives 0.545243.
  const std::map<std::string, std::string> parts = {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<Types xmlns=\"http://schemas."
       "openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" ContentType=\"application/"
       "vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
       "spreadsheetml.sheet.main+xml\"/></Types>"},
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<Relationships xmlns=\"http://schemas."
       "openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas."
       "openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
       "</Relationships>"},
      {"xl/_rels/workbook.xml.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<Relationships xmlns=\"http://schemas."
       "openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId3\" Type=\"http://schemas."
       "openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/><Relationship "
       "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
       "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/"
       "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<workbook" + ns +
           " mc:Ignorable=\"x15\" xmlns:x15=\"" + kX15 + "\"><fileVersion appName=\"xl\" lastEdited=\"7\" "
           "lowestEdited=\"7\" rupBuild=\"" + (mac ? "10829" : "22228") + "\"/>" + workbookPr + absPath +
           "<bookViews><workbookView xWindow=\"0\" yWindow=\"460\" windowWidth=\"25600\" windowHeight=\"14240\"/>"
           "</bookViews><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets><calcPr calcId=\"" +
           (mac ? "150001" : "191029") + "\"/>" + workbookExtensions + "</workbook>"},
      {"xl/styles.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<styleSheet xmlns=\"" + std::string(kMain) +
           "\" xmlns:mc=\"" + kMc + "\" mc:Ignorable=\"x14ac\" xmlns:x14ac=\"" + kX14ac +
           "\"><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\\ hh:mm:ss\"/></numFmts>"
           "<fonts count=\"1\" x14ac:knownFonts=\"1\"><font><sz val=\"12\"/><color theme=\"1\"/><name val=\"Calibri\"/>"
           "<family val=\"2\"/><scheme val=\"minor\"/></font></fonts><fills count=\"2\"><fill><patternFill "
           "patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills><borders "
           "count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders><cellStyleXfs "
           "count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs><cellXfs "
           "count=\"4\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/><xf numFmtId=\"14\" "
           "fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/><xf numFmtId=\"21\" "
           "fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/><xf numFmtId=\"164\" "
           "fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs><cellStyles "
           "count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles><dxfs count=\"0\"/>"
           "<tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium2\" defaultPivotStyle=\"PivotStyleLight16\"/>"
           "<extLst><ext uri=\"{EB79DEF2-80B8-43e5-95BD-54CBDDF9020C}\" xmlns:x14=\"" + kX14 +
           "\"><x14:slicerStyles defaultSlicerStyle=\"SlicerStyleLight1\"/></ext></extLst></styleSheet>"},
      {"xl/sharedStrings.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<sst xmlns=\"" + std::string(kMain) +
           "\" count=\"6\" uniqueCount=\"6\"><si><t>Date</t></si><si><t>Time</t></si><si><t>Stamp</t></si><si>"
           "<t>Qty</t></si><si><t>Price</t></si><si><t>Gtin</t></si></sst>"},
      {"xl/worksheets/sheet1.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<worksheet" + ns +
           " mc:Ignorable=\"x14ac\" xmlns:x14ac=\"" + kX14ac + "\"><dimension ref=\"A1:F2\"/><sheetViews>"
           "<sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews><sheetFormatPr baseColWidth=\"10\" "
           "defaultRowHeight=\"16\" x14ac:dyDescent=\"0.2\"/><sheetData><row r=\"1\" spans=\"1:6\" "
           "x14ac:dyDescent=\"0.2\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" "
           "t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c><c r=\"E1\" t=\"s\"><v>4</v></c><c r=\"F1\" "
           "t=\"s\"><v>5</v></c></row><row r=\"2\" spans=\"1:6\" x14ac:dyDescent=\"0.2\"><c r=\"A2\" s=\"1\"><v>" +
           date + "</v></c><c r=\"B2\" s=\"2\"><v>0.54524305555555557</v></c><c r=\"C2\" s=\"3\"><v>" + date +
           ".545243055557</v></c><c r=\"D2\"><v>1825</v></c><c r=\"E2\"><v>-7.25</v></c><c r=\"F2\"><v>"
           "4006381333931</v></c></row></sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" "
           "bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/><extLst><ext uri=\"{78C0D931-6437-407d-A8EE-"
           "F0AAD7539E65}\" xmlns:x14=\"" + kX14 + "\"><x14:conditionalFormattings><x14:conditionalFormatting "
           "xmlns:xm=\"http://schemas.microsoft.com/office/excel/2006/main\"><x14:cfRule type=\"dataBar\" "
           "id=\"{00000000-000E-0000-0000-000001000000}\"><x14:dataBar minLength=\"0\" maxLength=\"100\"><x14:cfvo "
           "type=\"autoMin\"/><x14:cfvo type=\"autoMax\"/></x14:dataBar></x14:cfRule><xm:sqref>D2</xm:sqref>"
           "</x14:conditionalFormatting></x14:conditionalFormattings></ext></extLst></worksheet>"},
  };
  const std::string book = temp / "dates.xlsx";
  // EXPECT is used because a function that returns a value cannot hold an ASSERT. If writing fails
  // the test is marked, and the job that follows fails as well for want of a workbook.
  EXPECT_TRUE(testing::WriteZipParts(book, parts));
  return {"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + book + ";Extended Properties=\"Excel 12.0;HDR=Yes\"",
          "Sheet1$"};
}

// The same record typed into LibreOffice or Gnumeric as a CSV and saved as .xlsx by the program.
std::pair<std::string, std::string> OfficeDatesWorkbook(const TempFolder& temp, SheetMaker maker) {
  // The values match those of the hand-written workbook, so the same tokens and almost the same
  // expected text serve both. Here the program that converts decides which cells become dates and
  // with what format.
  testing::WriteBytes(temp / "dates.csv", "Date,Time,Stamp,Qty,Price,Gtin\n"
                                          "2016-05-23,13:05:09,2016-05-23 13:05:09,1825,-7.25,4006381333931\n");
  const std::string book = temp / "dates.xlsx";
  const std::string command =
      maker == SheetMaker::gnumeric
          ? "ssconvert --export-type=Gnumeric_Excel:xlsx2 '" + (temp / "dates.csv") + "' '" + book + "' >/dev/null 2>&1"
          : "soffice -env:UserInstallation=file://" + (temp / "office") + " --headless --norestore --convert-to xlsx"
                " --outdir '" + temp.path() + "' '" + (temp / "dates.csv") + "' >/dev/null 2>&1";
  // As with the mixed workbook, an empty connection with the reason behind it means that the
  // converter is absent or made no file.
  if (std::system(command.c_str()) != 0 || !std::filesystem::exists(book))
    return {std::string(), maker == SheetMaker::gnumeric ? "ssconvert (gnumeric) is not installed"
                                                         : "LibreOffice (libreoffice-calc-nogui) is not installed"};
  return {"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + book + ";Extended Properties=\"Excel 12.0;HDR=Yes\"",
          maker == SheetMaker::gnumeric ? "dates.csv$" : "dates$"};
}

// The record written by libxlsxwriter, its dates with their formats.
std::pair<std::string, std::string> LibraryDatesWorkbook(const TempFolder& temp) {
  const std::string path = temp / "dates.xlsx";
  lxw_workbook* book = workbook_new(path.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
  // In a workbook a date is a plain number, and the cell's number format alone marks it as one.
  // The three formats tell a day, a time and both apart; without them the label would get bare
  // serial numbers.
  lxw_format* day = workbook_add_format(book);
  format_set_num_format(day, "yyyy-mm-dd");
  lxw_format* time = workbook_add_format(book);
  format_set_num_format(time, "hh:mm:ss");
  lxw_format* stamp = workbook_add_format(book);
  format_set_num_format(stamp, "yyyy-mm-dd hh:mm:ss");
  const char* names[] = {"Date", "Time", "Stamp", "Qty", "Price", "Gtin"};
  for (lxw_col_t c = 0; c < 6; ++c) worksheet_write_string(sheet, 0, c, names[c], nullptr);
  // The clock has no year, month or day, so just the fraction of a day is stored. That is day 0 of
  // the 1900 system, and the expected text shows it as such.
  lxw_datetime date = {2016, 5, 23, 0, 0, 0}, clock = {0, 0, 0, 13, 5, 9}, both = {2016, 5, 23, 13, 5, 9};
  worksheet_write_datetime(sheet, 1, 0, &date, day);
  worksheet_write_datetime(sheet, 1, 1, &clock, time);
  worksheet_write_datetime(sheet, 1, 2, &both, stamp);
  worksheet_write_number(sheet, 1, 3, 1825, nullptr);
  worksheet_write_number(sheet, 1, 4, -7.25, nullptr);
  // Thirteen digits fit a double exactly, which holds whole numbers up to 2 to the 53rd, about 9
  // times 10 to the 15th. The number must print in full, with no exponent and no point.
  worksheet_write_number(sheet, 1, 5, 4006381333931, nullptr);
  // Closing writes the file and frees the workbook with its sheet and formats, so none of these
  // pointers may be used afterwards.
  workbook_close(book);
  return {"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + path + ";Extended Properties=\"Excel 12.0;HDR=Yes\"",
          "Sheet1$"};
}

// A workbook that Excel for the Mac saved, as readxl ships it (r-cran-readxl): copied, so the test changes nothing
// of the package's.
std::pair<std::string, std::string> ReadxlWorkbook(const TempFolder& temp, const std::string& file,
                                                   const std::string& table) {
  const std::string shipped = "/usr/lib/R/site-library/readxl/extdata/" + file;
  // The package is optional: without it the connection is empty and the reason takes the place of
  // the table, as in the helpers above.
  if (!std::filesystem::exists(shipped)) return {std::string(), "r-cran-readxl is not installed"};
  std::filesystem::copy_file(shipped, temp / file);
  // The extension chooses the provider and the Excel version together; a sample of the other
  // format with the wrong pair would ask for the wrong kind of file.
  const bool xlsx = file.ends_with(".xlsx");
  return {std::string("Provider=") + (xlsx ? "Microsoft.ACE.OLEDB.12.0" : "Microsoft.Jet.OLEDB.4.0") +
              ";Data Source=" + (temp / file) + ";Extended Properties=\"" + (xlsx ? "Excel 12.0" : "Excel 8.0") +
              ";HDR=Yes\"",
          table};
}

// The first records of readxl's date sheet, in a column that also holds text.
constexpr char kReadxlDateTokens[] = "<[[explanation]]|[[maybe a datetime?]]>";
// The expected texts here carry no spaces, so "2016-04-28 11:30:00" appears run together. The
// first record has an empty cell and prints nothing after the bar. A day without a time stays a
// bare date in this mixed column, unlike in kDates1900, where a column of dates prints it with
// 00:00:00.
constexpr char kReadxlDates[] = "<empty|><dateonlyformat|2016-05-23><dateandtimeformat|2016-04-2811:30:00>";

// The record of the workbooks above, as it prints in the 1900 and the 1904 date system.
constexpr char kDateTokens[] = "<[[Date]]|[[Time]]|[[Stamp]]|[[Qty]]|[[Price]]|[[Gtin]]>";
// Six values in the order of kDateTokens, with the spaces between date and time gone. The time
// without a day carries the date of day 0, the one part in which this text and the next differ.
constexpr char kDates1900[] = "<2016-05-2300:00:00|1899-12-3113:05:09|2016-05-2313:05:09|1825|-7.25|4006381333931>";
constexpr char kDates1904[] = "<2016-05-2300:00:00|1904-01-0113:05:09|2016-05-2313:05:09|1825|-7.25|4006381333931>";

// Each value prints as its maker wrote it, in the code page the file names or is found in.
INSTANTIATE_TEST_SUITE_P(
    Files, PrintedValues,
    ::testing::Values(
        // Dates, times and numbers of workbooks as their makers write them, in both date systems. A time of no
        // day is the workbook's day 0: 1899-12-31 in the 1900 system, 1904-01-01 in the 1904 one.
        PrintedValueCase{"a Windows Excel workbook in the 1900 date system",
                         [](const TempFolder& temp) { return ExcelShapedWorkbook(temp, ExcelMaker::windows, false); },
                         1, kDateTokens, kDates1900},
        PrintedValueCase{"a Windows Excel workbook in the 1904 date system",
                         [](const TempFolder& temp) { return ExcelShapedWorkbook(temp, ExcelMaker::windows, true); },
                         1, kDateTokens, kDates1904},
        PrintedValueCase{"a Mac Excel workbook in the 1900 date system",
                         [](const TempFolder& temp) { return ExcelShapedWorkbook(temp, ExcelMaker::mac, false); },
                         1, kDateTokens, kDates1900},
        PrintedValueCase{"a Mac Excel workbook in the 1904 date system",
                         [](const TempFolder& temp) { return ExcelShapedWorkbook(temp, ExcelMaker::mac, true); },
                         1, kDateTokens, kDates1904},
        // Workbooks Excel for the Mac saved (readxl's samples): the 1904 system in .xlsx and .xls, where Excel shows
        // 05-23-16 and 04/28/2016 11:30:00 AM, and the 1900 system of Excel 2011 and 2016
        PrintedValueCase{"a Mac Excel .xlsx of the 1904 date system",
                         [](const TempFolder& temp) { return ReadxlWorkbook(temp, "type-me.xlsx", "date_coercion$"); },
                         3, kReadxlDateTokens, kReadxlDates},
        PrintedValueCase{"a Mac Excel .xls of the 1904 date system",
                         [](const TempFolder& temp) { return ReadxlWorkbook(temp, "type-me.xls", "date_coercion$"); },
                         3, kReadxlDateTokens, kReadxlDates},
        PrintedValueCase{"a Mac Excel 2011 .xlsx of the 1900 date system",
                         [](const TempFolder& temp) { return ReadxlWorkbook(temp, "deaths.xlsx", "arts$"); }, 6,
                         "<[[F5]]|[[F6]]>", "<1947-01-08|2016-01-10><1956-10-21|2016-12-27>"},
        PrintedValueCase{"a Mac Excel 2011 .xls of the 1900 date system",
                         [](const TempFolder& temp) { return ReadxlWorkbook(temp, "deaths.xls", "arts$"); }, 6,
                         "<[[F5]]|[[F6]]>", "<1947-01-08|2016-01-10><1956-10-21|2016-12-27>"},
        PrintedValueCase{"a Mac Excel 2016 .xlsx of the 1900 date system",
                         [](const TempFolder& temp) { return ReadxlWorkbook(temp, "clippy.xlsx", "two-row-header$"); },
                         2, "<[[name]]|[[death]]|[[weight]]>", "<Clippy|2007-01-01|0.9>"},
        // LibreOffice keeps a CSV's times as the text they were
        PrintedValueCase{"dates of LibreOffice's .xlsx",
                         [](const TempFolder& temp) { return OfficeDatesWorkbook(temp, SheetMaker::libreOffice); },
                         1, kDateTokens, "<2016-05-2300:00:00|13:05:09|2016-05-2313:05:09|1825|-7.25|4006381333931>"},
        PrintedValueCase{"dates of Gnumeric's .xlsx",
                         [](const TempFolder& temp) { return OfficeDatesWorkbook(temp, SheetMaker::gnumeric); },
                         1, kDateTokens, kDates1900},
        PrintedValueCase{"dates of libxlsxwriter's .xlsx",
                         [](const TempFolder& temp) { return LibraryDatesWorkbook(temp); },
                         1, kDateTokens, kDates1900},
        PrintedValueCase{"Excel's escape of a carriage return",
                      [](const TempFolder& temp) {
                        lxw_workbook* book = workbook_new((temp / "lines.xlsx").c_str());
                        lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
                        worksheet_write_string(sheet, 0, 0, "Note", nullptr);
                        // The writer stores the carriage return as an escape, _x000D_, in the
                        // cell's text. Read back, it must become a line break again: were it left
                        // as it is, its letters would stand between abc and def in the print.
                        worksheet_write_string(sheet, 1, 0, "abc\r\ndef", nullptr);
                        workbook_close(book);
                        return std::pair{"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + (temp / "lines.xlsx") +
                                             ";Extended Properties=\"Excel 12.0;HDR=Yes;IMEX=1\"",
                                         std::string("Sheet1$")};
                      },
                      1, "<[[Note]]>", "<abcdef>"},
        PrintedValueCase{"numbers in a column that also holds text, as the spreadsheet shows them",
                      [](const TempFolder& temp) {
                        lxw_workbook* book = workbook_new((temp / "mixed.xlsx").c_str());
                        lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
                        worksheet_write_string(sheet, 0, 0, "Code", nullptr);
                        worksheet_write_string(sheet, 1, 0, "A-1", nullptr);
                        worksheet_write_number(sheet, 2, 0, 100000, nullptr);
                        worksheet_write_number(sheet, 3, 0, 2000000, nullptr);
                        // Sixteen digits, which a double still holds exactly. A general number
                        // format would turn it into an exponent, and the case expects the digits
                        // as they are.
                        worksheet_write_number(sheet, 4, 0, 1000000000000000.0, nullptr);
                        worksheet_write_number(sheet, 5, 0, 12.5, nullptr);
                        workbook_close(book);
                        return std::pair{"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + (temp / "mixed.xlsx") +
                                             ";Extended Properties=\"Excel 12.0;HDR=Yes;IMEX=1\"",
                                         std::string("Sheet1$")};
                      },
                      5, "<[[Code]]>", "<A-1><100000><2000000><1000000000000000><12.5>"},
        PrintedValueCase{"numbers in a column that also holds text, in Gnumeric's .xlsx",
                         [](const TempFolder& temp) { return MakersWorkbook(temp, SheetMaker::gnumeric, "xlsx"); }, 5,
                         "<[[Code]]>", "<A-1><100000><2000000><1000000000000000><12.5>"},
        PrintedValueCase{"numbers in a column that also holds text, in Gnumeric's .xls",
                         [](const TempFolder& temp) { return MakersWorkbook(temp, SheetMaker::gnumeric, "xls"); }, 5,
                         "<[[Code]]>", "<A-1><100000><2000000><1000000000000000><12.5>"},
        PrintedValueCase{"numbers in a column that also holds text, in LibreOffice's .xlsx",
                         [](const TempFolder& temp) { return MakersWorkbook(temp, SheetMaker::libreOffice, "xlsx"); }, 5,
                         "<[[Code]]>", "<A-1><100000><2000000><1000000000000000><12.5>"},
        PrintedValueCase{"numbers in a column that also holds text, in LibreOffice's .xls",
                         [](const TempFolder& temp) { return MakersWorkbook(temp, SheetMaker::libreOffice, "xls"); }, 5,
                         "<[[Code]]>", "<A-1><100000><2000000><1000000000000000><12.5>"},
        PrintedValueCase{"ASCII under a language driver whose code page is not known",
                      [](const TempFolder& temp) {
                        // The driver 0x5A is the one that refuses a letter beyond ASCII in an
                        // earlier test. With names of plain ASCII the same table has to print,
                        // since those bytes mean the same letters without knowing the code page.
                        testing::WriteBytes(temp / "names.dbf", NamesTable(0x5A, {"Tea", "Milk"}));
                        return std::pair{DbaseConnect(temp.path()), std::string("names")};
                      },
                      2, "<[[NAME]]>", "<Tea><Milk>"},
        PrintedValueCase{"a dBASE III table without a language driver in the user's ANSI code page",
                      [](const TempFolder& temp) {
                        // The language driver is 0 and there is no .cpg, so the bytes alone do not
                        // say what they are. The setting below names 1251, and each of the six
                        // bytes then becomes a letter of two bytes in UTF-8.
                        testing::WriteBytes(temp / "names.dbf", NamesTable(0, {"\xCF\xF0\xE8\xE2\xE5\xF2"}));
                        std::filesystem::create_directories(temp / "config/KLD-Zentagra");
                        testing::WriteBytes(temp / "config/KLD-Zentagra/settings.ini", "[Text]\nAnsiCodePage=1251\n");
                        return std::pair{DbaseConnect(temp.path()), std::string("names")};
                      },
                      1, "<[[NAME]]>", "<\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82>"},
        PrintedValueCase{"Greek 737 of language driver 0x6A",
                      [](const TempFolder& temp) {
                        testing::WriteBytes(temp / "names.dbf", NamesTable(0x6A, {"\x80\x81"}));
                        return std::pair{DbaseConnect(temp.path()), std::string("names")};
                      },
                      1, "<[[NAME]]>", "<\xCE\x91\xCE\x92>"},
        PrintedValueCase{"Nordic 865 of language driver 0x66",
                      [](const TempFolder& temp) {
                        // The two bytes tell this code page from 437, which has signs of currency
                        // in these places where 865 has the letters expected here. Falling back to
                        // 437 would therefore fail the case.
                        testing::WriteBytes(temp / "names.dbf", NamesTable(0x66, {"\x9B\x9D"}));
                        return std::pair{DbaseConnect(temp.path()), std::string("names")};
                      },
                      1, "<[[NAME]]>", "<\xC3\xB8\xC3\x98>"},
        PrintedValueCase{"Russian Mac of language driver 0x96",
                      [](const TempFolder& temp) {
                        testing::WriteBytes(temp / "names.dbf", NamesTable(0x96, {"\x80\x81"}));
                        return std::pair{DbaseConnect(temp.path()), std::string("names")};
                      },
                      1, "<[[NAME]]>", "<\xD0\x90\xD0\x91>"},
        PrintedValueCase{"ISO-2022-JP of a .cpg, its shift state ending with each value",
                      [](const TempFolder& temp) {
                        // The first value switches to two-byte letters with ESC $ B and does not
                        // switch back before its field ends. Were that state carried into the next
                        // record, AB would be read as one two-byte letter. The expected text is
                        // that of the second record, which shows the state starts anew.
                        testing::WriteBytes(temp / "names.dbf", NamesTable(0, {"\x1B$B@5", "AB"}));
                        testing::WriteBytes(temp / "names.cpg", "50220");
                        return std::pair{DbaseConnect(temp.path()), std::string("names")};
                      },
                      2, "<[[NAME]]>", "<AB>"},
        PrintedValueCase{"GB18030 by its code page number",
                      [](const TempFolder& temp) { return CsvSource(temp, "Name\nCaf\xA8\xA6\n", "54936"); }, 1,
                      "<[[Name]]>", "<Caf\xC3\xA9>"},
        PrintedValueCase{"UTF-32 by its code page number",
                      [](const TempFolder& temp) { return CsvSource(temp, Widened("Name\nTea\n", 4), "12000"); }, 1,
                      "<[[Name]]>", "<Tea>"},
        PrintedValueCase{"UTF-32 by its mark",
                      [](const TempFolder& temp) {
                        // The UTF-32 mark FF FE 00 00 begins with the two bytes of the UTF-16
                        // mark, so the longer one has to be tried first. The length of 4 is given
                        // because the mark ends in zeros, which a C string would drop.
                        return CsvSource(temp, std::string("\xFF\xFE\0\0", 4) + Widened("Name\nTea\n", 4), "");
                      },
                      1, "<[[Name]]>", "<Tea>"},
        PrintedValueCase{"UTF-16 without its mark",
                      [](const TempFolder& temp) { return CsvSource(temp, Widened("Name\nTea\n", 2), ""); }, 1,
                      "<[[Name]]>", "<Tea>"},
        PrintedValueCase{"a time with its zone offset through ODBC",
                      [](const TempFolder& temp) {
                        if (OdbcDrivers(temp).empty())
                          return std::pair{std::string(), std::string("the SQLite3 ODBC driver is not installed")};
                        // Column and value are the same as in the Access-named case below. The
                        // offset and the milliseconds must survive on both roads, with no
                        // conversion to the local time.
                        return std::pair{"Driver=SQLite3;Database=" + StampDatabase(temp) + ";", std::string("stamps")};
                      },
                      1, "<[[stamp]]>", "<2024-01-3112:34:56.789-08:00>"},
        PrintedValueCase{"a time with its zone offset, Access-named",
                      [](const TempFolder& temp) {
                        return std::pair{"Driver={Microsoft Access Driver (*.mdb)};Dbq=" + StampDatabase(temp) + ";",
                                         std::string("stamps")};
                      },
                      1, "<[[stamp]]>", "<2024-01-3112:34:56.789-08:00>"},
        PrintedValueCase{"dBASE numbers with their declared decimals",
                      [](const TempFolder& temp) {
                        // Each record is 10 bytes of PRICE and 8 of RATE, right-aligned, in the
                        // two number types N and F. The zeros at the end, as in 12.50 and 1.500,
                        // belong to the declared decimals and must not be trimmed.
                        testing::WriteBytes(temp / "prices.dbf",
                                            testing::DbaseTableBytes(0x03, {{"PRICE", 'N', 10, 2}, {"RATE", 'F', 8, 3}},
                                                                     {"     12.50   1.500", "      7.00  -0.050"}));
                        return std::pair{DbaseConnect(temp.path()), std::string("prices")};
                      },
                      2, "<[[PRICE]]/[[RATE]]>", "<12.50/1.500><7.00/-0.050>"},
        // compared as numbers, printed as the field holds them
        PrintedValueCase{"dBASE numbers with their declared decimals, chosen by a statement",
                      [](const TempFolder& temp) {
                        // Compared as text "9.99" would be greater than "10" and both records
                        // would pass; as numbers 12.50 alone does. It must then print with its
                        // field's two decimals and not as the 12.5 of the comparison.
                        testing::WriteBytes(temp / "prices.dbf",
                                            testing::DbaseTableBytes(0x03, {{"PRICE", 'N', 10, 2}},
                                                                     {"      9.99", "     12.50"}));
                        return std::pair{DbaseConnect(temp.path()),
                                         std::string("SELECT PRICE FROM prices WHERE PRICE > 10")};
                      },
                      1, "<[[PRICE]]>", "<12.50>"},
        PrintedValueCase{"a dBASE number of more digits than a double holds",
                      [](const TempFolder& temp) {
                        // The first value fills the 20 bytes with 19 digits, more than the 15 to
                        // 17 a double can tell apart, so it has to go to the label as digits. It
                        // holds one decimal where two are declared, and a zero is added: 678.9 at
                        // the end becomes 678.90.
                        testing::WriteBytes(temp / "totals.dbf",
                                            testing::DbaseTableBytes(0x03, {{"TOTAL", 'N', 20, 2}},
                                                                     {"123456789012345678.9", "              -12.50"}));
                        return std::pair{DbaseConnect(temp.path()), std::string("totals")};
                      },
                      2, "<[[TOTAL]]>", "<123456789012345678.90><-12.50>"},
        PrintedValueCase{"a text that spells a BLOB's hex through ODBC",
                      [](const TempFolder& temp) {
                        if (OdbcDrivers(temp).empty())
                          return std::pair{std::string(), std::string("the SQLite3 ODBC driver is not installed")};
                        const std::string path = temp / "hex.db";
                        sqlite3* db = nullptr;
                        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
                        // In SQL a doubled quote stands for one, so the stored text is the seven
                        // characters X'00FF'. That is the very text the ODBC driver gives for a
                        // BLOB of these bytes, which is refused in an earlier test. Here it is a
                        // real text and must print, so the look of the value cannot be what
                        // decides.
                        Exec(db, "CREATE TABLE items (data); INSERT INTO items VALUES ('X''00FF''');");
                        sqlite3_close(db);
                        return std::pair{"Driver=SQLite3;Database=" + path + ";", std::string("items")};
                      },
                      1, "<[[data]]>", "<X'00FF'>"},
        PrintedValueCase{"booleans as the text an import keeps through ODBC",
                      [](const TempFolder& temp) {
                        if (OdbcDrivers(temp).empty())
                          return std::pair{std::string(), std::string("the SQLite3 ODBC driver is not installed")};
                        const std::string path = temp / "flags.db";
                        testing::WriteBytes(temp / "flags.csv", "ok,bit\nTRUE,T\nFALSE,yes\n");
                        sqlite3* db = nullptr;
                        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
                        // BOOLEAN and BIT are no types of SQLite's own: such columns take numbers
                        // where the text is one and keep other text. TRUE, T, FALSE and yes stay
                        // as written, and the label has to show them so, not as 1 and 0.
                        Exec(db, "CREATE TABLE flags (ok BOOLEAN, bit BIT);");
                        // The connection is closed before the sqlite3 shell opens the same file
                        // from another process.
                        sqlite3_close(db);
                        // as the sqlite3 shell imports a CSV, where it is installed; else the same values bound
                        const std::string import = "sqlite3 -csv '" + path + "' \".import --skip 1 '" +
                                                   (temp / "flags.csv") + "' flags\" 2>/dev/null";
                        // A result other than 0 also covers a machine without the shell. The two
                        // records are then inserted here with the same texts, so the expected
                        // print holds either way.
                        if (std::system(import.c_str()) != 0) {
                          EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
                          Exec(db, "INSERT INTO flags VALUES ('TRUE', 'T'), ('FALSE', 'yes');");
                          sqlite3_close(db);
                        }
                        // This road goes by a data source name, so the path of the database
                        // reaches the program through odbc.ini alone.
                        testing::WriteBytes(temp / "odbc.ini", "[flags]\nDriver=SQLite3\nDatabase=" + path + "\n");
                        return std::pair{std::string("DSN=flags;Uid=;Pwd=;"), std::string("flags")};
                      },
                      2, "<[[ok]]/[[bit]]>", "<TRUE/T><FALSE/yes>"},
        PrintedValueCase{"Mac Roman's increment",
                      [](const TempFolder& temp) { return CsvSource(temp, "Name\nx\xC6y\n", "10000"); }, 1,
                      "<[[Name]]>", "<x\xE2\x88\x86y>"}),
    [](const ::testing::TestParamInfo<PrintedValueCase>& info) {
      std::string name;
      // A test's name may hold no spaces or punctuation, so just letters and digits are kept:
      // "UTF-32 by its mark" becomes "UTF32byitsmark". Two cases must still differ after that, as
      // names in a suite have to be unique. The cast is needed because isalnum is not defined for
      // negative values.
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

// The roads a field's value takes onto a label: a text's token read as narrow text, the same token with "Unicode
// values" in a rich and in a plain text (a rotated one is drawn from its plain text), and a barcode's data from a
// single field or from tokens. Each gives what it printed, a value a record: "<21><12.5>...".
struct ValueRoad {
  const char* what;
  std::function<void(LabelState&)> shape;  // turns the table label of "<[[V]]>" into the road's
  // Says how the result is read back: a barcode is decoded from the picture of each page, a text
  // is taken from the PDF's own letters.
  bool barcode;
};

// Each entry reshapes a label that TableLabel has just made, so it may rely on there being a first
// object that holds the connection. The barcode roads ask for the field V by name, and a source
// used with this table must therefore call its column so.
const ValueRoad kValueRoads[] = {
    {"typed token", [](LabelState&) {}, false},
    {"token with Unicode values", [](LabelState& l) { l.objects.front()->unicodeValues = 1; }, false},
    {"token with Unicode values, plain text",
     [](LabelState& l) {
       CLabelObject& text = *l.objects.front();
       // The flag is set as in the road before, and the rotation then leads to the plain text.
       // Both settings are needed to reach this road.
       text.unicodeValues = 1;
       text.rotation = 180;  // drawn from the plain text; pdftotext reads letters upside down as well
       text.top = -400;
     },
     false},
    {"barcode data from a single field",
     [](LabelState& l) {
       auto barcode = testing::Code128Object(144, -500, 3000, -800, 14, sourceDatabase);
       // The connection is copied before the old text object is cleared away, and the barcode
       // takes its place as the label's single object.
       barcode->connection = l.objects.front()->connection;
       // With fieldTextInUse at 0 the data comes whole from the field that fieldName names, and no
       // token is filled in. The angle brackets of the text roads are therefore not in the
       // barcode, and the test adds them itself.
       barcode->connection.fieldTextInUse = 0;
       barcode->connection.fieldName = "V";
       l.objects.clear();
       l.objects.push_back(std::move(barcode));
     },
     true},
    {"barcode data from tokens",
     [](LabelState& l) {
       auto barcode = testing::Code128Object(144, -500, 3000, -800, 14, sourceDatabase);
       barcode->connection = l.objects.front()->connection;
       // Here the data is built from fieldText by filling in its token. The token stands without
       // brackets, so the barcode holds the bare value, as on the single-field road, and both are
       // checked alike.
       barcode->connection.fieldTextInUse = 1;
       barcode->connection.fieldText = "[[V]]";
       l.objects.clear();
       l.objects.push_back(std::move(barcode));
     },
     true},
};

class PrintedOnEveryRoad : public ::testing::TestWithParam<PrintedValueCase> {};

// Numbers (whole, fractional, negative, of 15 digits) print the same text on every road, as their source shows
// them: a whole number has no point after it on any.
TEST_P(PrintedOnEveryRoad, NumbersPrintTheSameWhicheverRoadReadsThem) {
  const PrintedValueCase& c = GetParam();
  TempFolder temp;
  const testing::CaseSource source(c, temp);
  // When a source cannot be made, its connection is empty and its table holds the reason, which
  // becomes the text of the skip.
  if (source.connect.empty()) GTEST_SKIP() << source.table;
  for (const ValueRoad& road : kValueRoads) {
    SCOPED_TRACE(road.what);
    // The label is made anew for each road, because shape changes it in place and the barcode
    // roads throw the text object away.
    LabelState label = TableLabel(source.connect, source.table, c.tokens, c.records);
    road.shape(label);
    const std::string pdf = temp / "out.pdf";
    // The same path serves all roads, so the last road's PDF is removed first. Otherwise a job
    // that wrote nothing could pass on the pages of the one before.
    std::filesystem::remove(pdf);
    const testing::LabelPdf printed = PrintLabelToPdf(temp, label, pdf);
    ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
    std::string text;
    if (road.barcode) {
      // One page is one record. The value of each page is put between angle brackets, so the
      // barcode roads yield the same form as the texts, such as "<21><12.5>", and one comparison
      // does for both.
      for (int page = 1; page <= printed.PageCount(); ++page)
        text += "<" + testing::Decode(printed.Page(300, page), "Code128").text + ">";
    } else {
      text = testing::PdfText(pdf);
    }
    // The whole text must be equal, not just contain the values, so an extra record, a wrong order
    // or a "21.0" fails the case.
    EXPECT_EQ(text, c.printed);
  }
}

std::pair<std::string, std::string> NumbersDatabase(const TempFolder& temp, bool odbc) {
  if (odbc && OdbcDrivers(temp).empty())
    return {std::string(), std::string("the SQLite3 ODBC driver is not installed")};
  const std::string path = temp / "numbers.db";
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The REAL column turns the whole numbers into floating point, so 21 is stored as 21.0. The
  // expected "21" shows that the point is not carried onto the label.
  Exec(db, "CREATE TABLE numbers (V REAL);"
           "INSERT INTO numbers VALUES (21), (12.5), (-7.25), (123456789012345);");
  sqlite3_close(db);
  // One file read by two roads: through the ODBC driver, or by a string that names the Access
  // driver. The same four values are expected from both.
  return {(odbc ? "Driver=SQLite3;Database=" : "Driver={Microsoft Access Driver (*.mdb)};Dbq=") + path + ";",
          "numbers"};
}

// Whole, fractional, negative and 15 digits, a record each.
constexpr char kNumbers[] = "<21><12.5><-7.25><123456789012345>";

// Every source but the last holds the four numbers of kNumbers in a column V, written by means of
// its own format. The same print is expected from each on the five roads above, so a source that
// formats numbers in its own way stands out.
INSTANTIATE_TEST_SUITE_P(
    Sources, PrintedOnEveryRoad,
    ::testing::Values(
        PrintedValueCase{"a CSV file",
                         [](const TempFolder& temp) {
                           return CsvSource(temp, "V\n21\n12.5\n-7.25\n123456789012345\n", "");
                         },
                         4, "<[[V]]>", kNumbers},
        PrintedValueCase{"an Excel 97-2003 workbook",
                         [](const TempFolder& temp) {
                           testing::XlsBookSpec book;
                           testing::XlsSheetSpec sheet{"Sheet1", {}};
                           sheet.cells.push_back({0, 0, testing::XlsCellSpec::kText, 0, "V", 0, ""});
                           const double values[] = {21, 12.5, -7.25, 123456789012345};
                           // The heading takes row 0, so the values begin in row 1. Adding to a
                           // uint16_t gives an int, and the cast back is needed because braces
                           // allow no narrowing.
                           for (uint16_t r = 0; r < 4; ++r)
                             sheet.cells.push_back({uint16_t(r + 1), 0, testing::XlsCellSpec::kNumber, values[r], "", 0, ""});
                           book.sheets.push_back(sheet);
                           testing::WriteXlsWorkbook(temp / "numbers.xls", book);
                           return std::pair{"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (temp / "numbers.xls") +
                                                ";Extended Properties=\"Excel 8.0;HDR=Yes\"",
                                            std::string("Sheet1$")};
                         },
                         4, "<[[V]]>", kNumbers},
        PrintedValueCase{"an Excel workbook",
                         [](const TempFolder& temp) {
                           lxw_workbook* book = workbook_new((temp / "numbers.xlsx").c_str());
                           lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
                           worksheet_write_string(sheet, 0, 0, "V", nullptr);
                           const double values[] = {21, 12.5, -7.25, 123456789012345};
                           // Row 0 holds the heading V, which HDR=Yes takes as the column's name;
                           // the numbers follow from row 1 and carry no format of their own.
                           for (int r = 0; r < 4; ++r) worksheet_write_number(sheet, r + 1, 0, values[r], nullptr);
                           workbook_close(book);
                           return std::pair{"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + (temp / "numbers.xlsx") +
                                                ";Extended Properties=\"Excel 12.0;HDR=Yes\"",
                                            std::string("Sheet1$")};
                         },
                         4, "<[[V]]>", kNumbers},
        PrintedValueCase{"a dBASE table",
                         [](const TempFolder& temp) {
                           // The values are right-aligned in 18 bytes. The field declares no
                           // decimals here although two values have some: they must print as the
                           // field holds them, neither rounded nor filled up with zeros.
                           testing::WriteBytes(temp / "numbers.dbf",
                                               testing::DbaseTableBytes(0x03, {{"V", 'N', 18}},
                                                                        {"                21", "              12.5",
                                                                         "             -7.25", "   123456789012345"}));
                           return std::pair{DbaseConnect(temp.path()), std::string("numbers")};
                         },
                         4, "<[[V]]>", kNumbers},
        PrintedValueCase{"a SQLite file, Access-named",
                         [](const TempFolder& temp) { return NumbersDatabase(temp, false); }, 4, "<[[V]]>", kNumbers},
        PrintedValueCase{"a SQLite file through ODBC",
                         [](const TempFolder& temp) { return NumbersDatabase(temp, true); }, 4, "<[[V]]>", kNumbers},
        // a column without a type is text when its first value is: its numbers are numbers still
        PrintedValueCase{"numbers in a SQLite column of text",
                         [](const TempFolder& temp) {
                           const std::string path = temp / "mixed.db";
                           sqlite3* db = nullptr;
                           EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
                           // The column has no type, so 21.0 and -7.0 stay floating-point numbers
                           // beside the text A-1. They must print as 21 and -7, the same as from a
                           // column of numbers, although the first value makes the column one of
                           // text.
                           Exec(db, "CREATE TABLE mixed (V); INSERT INTO mixed VALUES ('A-1'), (21.0), (-7.0);");
                           sqlite3_close(db);
                           return std::pair{"Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";",
                                            std::string("mixed")};
                         },
                         3, "<[[V]]>", "<A-1><21><-7>"}),
    [](const ::testing::TestParamInfo<PrintedValueCase>& info) {
      std::string name;
      // Builds the name as for the suite above: "a CSV file" becomes "aCSVfile". The cases of this
      // suite need names that differ from one another once spaces and signs are gone.
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

}  // namespace
}  // namespace zt
