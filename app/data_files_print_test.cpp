// The program printing from data files as `zentagra -p` does, without a display: the files it reads are left as
// it found them, text that is not what its file says is refused in one line naming where it stands, and a value
// either prints or refuses its label.
#include <glib.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-stdio.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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

constexpr char kSqliteOdbcDriver[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

std::string DbaseConnect(const std::string& folder) {
  return "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DSN=dBASE Files;DBQ=" + folder +
         ";DefaultDir=" + folder + ";DriverId=533;\"";
}

std::string TextConnect(const std::string& folder) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + ";Extended Properties=\"text;HDR=No;\"";
}

// The SHA-256 of a file's bytes; empty when it is not there.
std::string FileHash(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  gchar* hash = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()),
                                            bytes.size());
  std::string text = hash;
  g_free(hash);
  return text;
}

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

// A database in WAL mode whose last records are only in its -wal, as another program that has it open keeps it.
// The writer stays open (returned) or ends without closing, as a program that was killed does.
sqlite3* WalDatabase(const std::string& path, bool writerStaysOpen) {
  const auto write = [&](sqlite3*& db) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
             "CREATE TABLE items (code TEXT, name TEXT); INSERT INTO items VALUES ('A-1', 'InTheFile');");
    Exec(db, "PRAGMA wal_checkpoint(TRUNCATE); INSERT INTO items VALUES ('B-2', 'OnlyInTheWal');");
  };
  if (writerStaysOpen) {
    sqlite3* db = nullptr;
    write(db);
    return db;
  }
  const pid_t child = fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    write(db);
    _exit(0);  // no close: the -wal stays with its records
  }
  int status = 0;
  waitpid(child, &status, 0);
  return nullptr;
}

struct WalRoad {
  const char* what;
  // the connection string of the label, given the database's path and the test's folder (ODBC's files there)
  std::function<std::string(const std::string&, const TempFolder&)> connect;
};

class WalDatabasePrint : public ::testing::TestWithParam<std::tuple<WalRoad, bool>> {};

// A database another program has open is read as it stands, its -wal included, and neither it nor its -wal
// changes by a byte.
TEST_P(WalDatabasePrint, LeavesTheDatabaseAndItsWalAsFound) {
  const auto& [road, writerStaysOpen] = GetParam();
  TempFolder temp;
  testing::WriteBytes(temp / "odbc.ini", "");
  testing::ScopedEnv sysIni("ODBCSYSINI", temp.path().c_str());
  testing::ScopedEnv userIni("ODBCINI", (temp / "odbc.ini").c_str());
  const std::string database = temp / "shop.db";
  sqlite3* writer = WalDatabase(database, writerStaysOpen);
  ASSERT_TRUE(std::filesystem::exists(database + "-wal"));
  const std::string connect = road.connect(database, temp);
  if (connect.empty()) GTEST_SKIP() << "the SQLite3 ODBC driver is not installed";
  const std::string before = FileHash(database), walBefore = FileHash(database + "-wal");

  const std::string pdf = temp / "out.pdf";
  const auto ending = PrintLabelToPdf(temp, TableLabel(connect, "items", "[[code]]=[[name]]", 2), pdf).ending;
  EXPECT_EQ(ending.exitCode, 0) << ending.standardError;
  const std::string text = testing::PdfText(pdf);
  EXPECT_NE(text.find("A-1=InTheFile"), std::string::npos) << text;
  EXPECT_NE(text.find("B-2=OnlyInTheWal"), std::string::npos) << text;
  EXPECT_EQ(FileHash(database), before);
  EXPECT_EQ(FileHash(database + "-wal"), walBefore);
  if (writer) sqlite3_close(writer);
}

std::string OdbcDrivers(const TempFolder& temp) {
  if (!std::filesystem::exists(kSqliteOdbcDriver)) return {};
  testing::WriteBytes(temp / "odbcinst.ini", std::string("[SQLite3]\nDriver=") + kSqliteOdbcDriver + "\n");
  return "ok";
}

INSTANTIATE_TEST_SUITE_P(
    Roads, WalDatabasePrint,
    ::testing::Combine(
        ::testing::Values(
            WalRoad{"AccessNamed",
                    [](const std::string& db, const TempFolder&) {
                      return "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + db + ";";
                    }},
            WalRoad{"OdbcDriver",
                    [](const std::string& db, const TempFolder& temp) {
                      return OdbcDrivers(temp).empty() ? std::string() : "Driver=SQLite3;Database=" + db + ";";
                    }},
            WalRoad{"OdbcDataSourceName",
                    [](const std::string& db, const TempFolder& temp) {
                      if (OdbcDrivers(temp).empty()) return std::string();
                      testing::WriteBytes(temp / "odbc.ini", "[shop]\nDriver=SQLite3\nDatabase=" + db + "\n");
                      return std::string("DSN=shop;Uid=;Pwd=;");
                    }}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<WalRoad, bool>>& info) {
      return std::string(std::get<0>(info.param).what) + (std::get<1>(info.param) ? "WriterOpen" : "WalLeftBehind");
    });

// A dBASE value that is not valid in the code page its table names refuses the job in one line that names the
// file, the record and the field, whether it is the first record or a later one; no page is printed.
TEST(DataFilesPrint, TextNotValidInItsCodePageRefusesTheJobNamingRecordAndField) {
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
    for (const std::string& name : c.names) records.push_back((name + "        ").substr(0, 8) + "    1");
    std::string table = testing::DbaseTableBytes(0x03, {{"NAME", 'C', 8}, {"QTY", 'N', 5}}, records);
    if (c.driver) table[29] = static_cast<char>(c.driver);
    testing::WriteBytes(temp / "items.dbf", table);
    if (c.cpg) testing::WriteBytes(temp / "items.cpg", c.cpg);
    const std::string pdf = temp / "out.pdf";
    const auto ending = PrintLabelToPdf(temp, TableLabel(DbaseConnect(temp.path()), "items", "[[NAME]]",
                                                         static_cast<int>(c.names.size())),
                                        pdf)
                            .ending;
    EXPECT_EQ(ending.exitCode, 1) << ending.standardError;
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
  testing::WriteBytes(temp / "items.dbf", testing::DbaseTableBytes(0x83, {{"NAME", 'C', 8}, {"NOTE", 'M', 10}},
                                                                   {"Ann     " + std::string("        99")}));
  std::string memo(512, '\0');
  memo[0] = 2;
  testing::WriteBytes(temp / "items.dbt", memo + "first memo\x1A\x1A");
  const std::string pdf = temp / "out.pdf";
  const auto ending =
      PrintLabelToPdf(temp, TableLabel(DbaseConnect(temp.path()), "items", "[[NAME]] [[NOTE]]", 1), pdf).ending;
  EXPECT_EQ(ending.exitCode, 1) << ending.standardError;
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
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  const std::string text = testing::PdfText(pdf);
  for (const char* name : {"<Ann>", "<Bob>", "<Cy>"}) EXPECT_NE(text.find(name), std::string::npos) << text;
}

// An untyped column holding a text, then a BLOB.
std::string BlobsDatabase(const TempFolder& temp) {
  const std::string path = temp / "blobs.db";
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  Exec(db, "CREATE TABLE items (data); INSERT INTO items VALUES ('text'); INSERT INTO items VALUES (X'00FF');");
  sqlite3_close(db);
  return path;
}

// A value of bytes, not text, cannot print as text: the label is refused naming the record, the field and why,
// on each road that reads it.
TEST(DataFilesPrint, BytesInATextFieldRefuseTheLabelNamingRecordAndField) {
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
    testing::WriteBytes(temp / "odbc.ini", "");
    testing::ScopedEnv sysIni("ODBCSYSINI", temp.path().c_str());
    testing::ScopedEnv userIni("ODBCINI", (temp / "odbc.ini").c_str());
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
  testing::WriteBytes(temp / "odbc.ini", "");
  testing::ScopedEnv sysIni("ODBCSYSINI", temp.path().c_str());
  testing::ScopedEnv userIni("ODBCINI", (temp / "odbc.ini").c_str());
  if (OdbcDrivers(temp).empty()) GTEST_SKIP() << "the SQLite3 ODBC driver is not installed";
  const std::string stand = temp / "stand.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(stand.c_str(), &db), SQLITE_OK);
  Exec(db, "CREATE TABLE items (name TEXT, made DATETIME);"
           "INSERT INTO items VALUES ('Ann', '2020-01-05 00:00:00'), ('Bob', '1900-01-00 00:00:00');");
  sqlite3_close(db);
  testing::WriteBytes(temp / "items.mdb", std::string("\0\x01\0\0Standard Jet DB\0", 20) + std::string(2000, '\0'));
  std::filesystem::create_directories(temp / "config/KLD-Zentagra");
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
  ASSERT_TRUE(server.Start("CREATE TABLE prices (price numeric(10,2), rate numeric(8,3)); "
                           "INSERT INTO prices VALUES (12.5, 1.5), (7, -0.05)"))
      << server.Error();
  TempFolder temp;
  testing::WriteBytes(temp / "odbc.ini", "");
  testing::ScopedEnv sysIni("ODBCSYSINI", temp.path().c_str());
  testing::ScopedEnv userIni("ODBCINI", (temp / "odbc.ini").c_str());
  const std::string pdf = temp / "out.pdf";
  const std::string connect = server.ConnectionText() + ";Uid=labels;Pwd=labels-pw;";
  const LabelState label =
      TableLabel(connect, "SELECT price, rate FROM prices ORDER BY price DESC", "<[[price]]/[[rate]]>", 2);
  const auto ending = PrintLabelToPdf(temp, label, pdf).ending;
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  const std::string text = testing::PdfText(pdf);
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
    zt::testing::WriteFoxProTable(temp / "data/contacts.dbf", {{"NAME", 'C', 20}}, {{"ACME-CONTACT"}}, "");
    std::string path = "..\\data\\contacts.dbf";
    if (link) {
      std::filesystem::create_symlink(temp / "data/contacts.dbf", temp / "office/contacts.dbf");
      path = "contacts.dbf";
    }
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

TEST(DataFilesPrint, AnXlsWithAHugeDirectoryIsRefusedSayingSo) {
  TempFolder temp;
  testing::XlsBookSpec book;
  book.sheets.push_back({"S", {}});
  GsfOutput* file = gsf_output_stdio_new((temp / "many.xls").c_str(), nullptr);
  ASSERT_NE(file, nullptr);
  GsfOutfile* compound = gsf_outfile_msole_new(file);
  const std::string stream = testing::XlsWorkbookStream(book);
  GsfOutput* workbook = gsf_outfile_new_child(compound, "Workbook", FALSE);
  gsf_output_write(workbook, stream.size(), reinterpret_cast<const guint8*>(stream.data()));
  gsf_output_close(workbook);
  g_object_unref(workbook);
  for (int i = 0; i < 9000; ++i) {
    GsfOutput* child = gsf_outfile_new_child(compound, ("s" + std::to_string(i)).c_str(), FALSE);
    gsf_output_close(child);
    g_object_unref(child);
  }
  gsf_output_close(GSF_OUTPUT(compound));
  g_object_unref(compound);
  g_object_unref(file);
  const std::string pdf = temp / "out.pdf";
  const auto ending = PrintLabelToPdf(
      temp,
      TableLabel("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (temp / "many.xls") +
                     ";Extended Properties=\"Excel 8.0;HDR=No\"",
                 "S$", "[[F1]]", 1),
      pdf).ending;
  EXPECT_EQ(ending.exitCode, 1) << ending.standardError;
  EXPECT_NE(ending.standardError.find("' is a compound file whose directory has room for "), std::string::npos)
      << ending.standardError;
  EXPECT_NE(ending.standardError.find("entries, more than a workbook's 8192."), std::string::npos)
      << ending.standardError;
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// A value longer than a label's text may hold is not left out of the label as its field's token: the label is
// refused in one line naming the record and the field, for texts and for barcodes.
TEST(DataFilesPrint, AValueOverOneMebibyteRefusesTheLabelRatherThanPrintItsToken) {
  TempFolder temp;
  testing::WriteBytes(temp / "big.csv", "Data\n" + std::string((1 << 20) + 100, 'A') + "\n");
  testing::WriteBytes(temp / "schema.ini", "[big.csv]\nFormat=CSVDelimited\nColNameHeader=True\n");
  for (const int32_t symbology : {-1, int32_t(kSymQRCode), int32_t(kSymPDF417), int32_t(kSymDataMatrix),
                                  int32_t(kSymCode128)}) {
    SCOPED_TRACE(symbology);
    LabelState label = TableLabel(TextConnect(temp.path()), "big#csv", "[[Data]]", 1);
    if (symbology >= 0) {
      auto barcode = testing::Code128Object(144, -500, 5200, -4000, 14, sourceDatabase);
      barcode->symbology = uint32_t(symbology);
      barcode->connection = label.objects.front()->connection;
      barcode->connection.fieldText = "[[Data]]";
      label.objects.clear();
      label.objects.push_back(std::move(barcode));
    }
    const std::string pdf = temp / "out.pdf";
    const auto ending = PrintLabelToPdf(temp, label, pdf).ending;
    EXPECT_EQ(ending.exitCode, 1) << ending.standardError;
    EXPECT_EQ(ending.standardError,
              "Zentagra: Nothing was printed: Record 1, field \"Data\": its value makes the text longer than the "
              "1 MiB a label's text may hold; the label is not printed.\n");
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
}


// A dBASE table of one character field NAME, its language driver byte given.
std::string NamesTable(unsigned char driver, const std::vector<std::string>& names) {
  std::vector<std::string> records;
  for (const std::string& name : names) records.push_back((name + "        ").substr(0, 8));
  std::string table = testing::DbaseTableBytes(0x03, {{"NAME", 'C', 8}}, records);
  table[29] = static_cast<char>(driver);
  return table;
}

// UTF-16 or UTF-32 text of ASCII, little-endian.
std::string Widened(const std::string& ascii, size_t unit) {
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
  Exec(db, "CREATE TABLE stamps (stamp DATETIME); INSERT INTO stamps VALUES ('2024-01-31 12:34:56.789-08:00');");
  sqlite3_close(db);
  return path;
}

// A column of text and numbers as a spreadsheet program writes it from a CSV, as a user saves a sheet typed in it:
// Gnumeric's `ssconvert` (its sheet named after the CSV) or LibreOffice (named after the CSV without ".csv").
enum class SheetMaker { gnumeric, libreOffice };
std::pair<std::string, std::string> MakersWorkbook(const TempFolder& temp, SheetMaker maker, const std::string& type) {
  testing::WriteBytes(temp / "mixed.csv", "Code\nA-1\n100000\n2000000\n1000000000000000\n12.5\n");
  const std::string book = temp / ("mixed." + type);
  const std::string command =
      maker == SheetMaker::gnumeric
          ? "ssconvert --export-type=Gnumeric_Excel:" + std::string(type == "xlsx" ? "xlsx2" : "excel_biff8") + " '" +
                (temp / "mixed.csv") + "' '" + book + "' >/dev/null 2>&1"
          : "soffice -env:UserInstallation=file://" + (temp / "office") + " --headless --norestore --convert-to " +
                type + " --outdir '" + temp.path() + "' '" + (temp / "mixed.csv") + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0 || !std::filesystem::exists(book))
    return {std::string(), maker == SheetMaker::gnumeric ? "ssconvert (gnumeric) is not installed"
                                                         : "LibreOffice (libreoffice-calc-nogui) is not installed"};
  const std::string properties = type == "xlsx" ? "Microsoft.ACE.OLEDB.12.0;Data Source=" + book +
                                                      ";Extended Properties=\"Excel 12.0;HDR=Yes;IMEX=1\""
                                                : "Microsoft.Jet.OLEDB.4.0;Data Source=" + book +
                                                      ";Extended Properties=\"Excel 8.0;HDR=Yes;IMEX=1\"";
  return {"Provider=" + properties, maker == SheetMaker::gnumeric ? "mixed.csv$" : "mixed$"};
}

// Each value prints as its maker wrote it, in the code page the file names or is found in.
INSTANTIATE_TEST_SUITE_P(
    Files, PrintedValues,
    ::testing::Values(
        PrintedValueCase{"Excel's escape of a carriage return",
                      [](const TempFolder& temp) {
                        lxw_workbook* book = workbook_new((temp / "lines.xlsx").c_str());
                        lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
                        worksheet_write_string(sheet, 0, 0, "Note", nullptr);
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
                        testing::WriteBytes(temp / "names.dbf", NamesTable(0x5A, {"Tea", "Milk"}));
                        return std::pair{DbaseConnect(temp.path()), std::string("names")};
                      },
                      2, "<[[NAME]]>", "<Tea><Milk>"},
        PrintedValueCase{"a dBASE III table without a language driver in the user's ANSI code page",
                      [](const TempFolder& temp) {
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
                        testing::WriteBytes(temp / "prices.dbf",
                                            testing::DbaseTableBytes(0x03, {{"PRICE", 'N', 10, 2}, {"RATE", 'F', 8, 3}},
                                                                     {"     12.50   1.500", "      7.00  -0.050"}));
                        return std::pair{DbaseConnect(temp.path()), std::string("prices")};
                      },
                      2, "<[[PRICE]]/[[RATE]]>", "<12.50/1.500><7.00/-0.050>"},
        // compared as numbers, printed as the field holds them
        PrintedValueCase{"dBASE numbers with their declared decimals, chosen by a statement",
                      [](const TempFolder& temp) {
                        testing::WriteBytes(temp / "prices.dbf",
                                            testing::DbaseTableBytes(0x03, {{"PRICE", 'N', 10, 2}},
                                                                     {"      9.99", "     12.50"}));
                        return std::pair{DbaseConnect(temp.path()),
                                         std::string("SELECT PRICE FROM prices WHERE PRICE > 10")};
                      },
                      1, "<[[PRICE]]>", "<12.50>"},
        PrintedValueCase{"a dBASE number of more digits than a double holds",
                      [](const TempFolder& temp) {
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
                        Exec(db, "CREATE TABLE flags (ok BOOLEAN, bit BIT);");
                        sqlite3_close(db);
                        // as the sqlite3 shell imports a CSV, where it is installed; else the same values bound
                        const std::string import = "sqlite3 -csv '" + path + "' \".import --skip 1 '" +
                                                   (temp / "flags.csv") + "' flags\" 2>/dev/null";
                        if (std::system(import.c_str()) != 0) {
                          EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
                          Exec(db, "INSERT INTO flags VALUES ('TRUE', 'T'), ('FALSE', 'yes');");
                          sqlite3_close(db);
                        }
                        testing::WriteBytes(temp / "odbc.ini", "[flags]\nDriver=SQLite3\nDatabase=" + path + "\n");
                        return std::pair{std::string("DSN=flags;Uid=;Pwd=;"), std::string("flags")};
                      },
                      2, "<[[ok]]/[[bit]]>", "<TRUE/T><FALSE/yes>"},
        PrintedValueCase{"Mac Roman's increment",
                      [](const TempFolder& temp) { return CsvSource(temp, "Name\nx\xC6y\n", "10000"); }, 1,
                      "<[[Name]]>", "<x\xE2\x88\x86y>"}),
    [](const ::testing::TestParamInfo<PrintedValueCase>& info) {
      std::string name;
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
  bool barcode;
};

const ValueRoad kValueRoads[] = {
    {"typed token", [](LabelState&) {}, false},
    {"token with Unicode values", [](LabelState& l) { l.objects.front()->unicodeValues = 1; }, false},
    {"token with Unicode values, plain text",
     [](LabelState& l) {
       CLabelObject& text = *l.objects.front();
       text.unicodeValues = 1;
       text.rotation = 180;  // drawn from the plain text; pdftotext reads letters upside down as well
       text.top = -400;
     },
     false},
    {"barcode data from a single field",
     [](LabelState& l) {
       auto barcode = testing::Code128Object(144, -500, 3000, -800, 14, sourceDatabase);
       barcode->connection = l.objects.front()->connection;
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
  testing::WriteBytes(temp / "odbc.ini", "");
  testing::ScopedEnv sysIni("ODBCSYSINI", temp.path().c_str());
  testing::ScopedEnv userIni("ODBCINI", (temp / "odbc.ini").c_str());
  const auto [connect, table] = c.source(temp);
  if (connect.empty()) GTEST_SKIP() << table;
  for (const ValueRoad& road : kValueRoads) {
    SCOPED_TRACE(road.what);
    LabelState label = TableLabel(connect, table, c.tokens, c.records);
    road.shape(label);
    const std::string pdf = temp / "out.pdf";
    std::filesystem::remove(pdf);
    const testing::LabelPdf printed = PrintLabelToPdf(temp, label, pdf);
    ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
    std::string text;
    if (road.barcode) {
      for (int page = 1; page <= printed.PageCount(); ++page)
        text += "<" + testing::Decode(printed.Page(300, page), "Code128").text + ">";
    } else {
      text = testing::PdfText(pdf);
    }
    EXPECT_EQ(text, c.printed);
  }
}

std::pair<std::string, std::string> NumbersDatabase(const TempFolder& temp, bool odbc) {
  if (odbc && OdbcDrivers(temp).empty())
    return {std::string(), std::string("the SQLite3 ODBC driver is not installed")};
  const std::string path = temp / "numbers.db";
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  Exec(db, "CREATE TABLE numbers (V REAL);"
           "INSERT INTO numbers VALUES (21), (12.5), (-7.25), (123456789012345);");
  sqlite3_close(db);
  return {(odbc ? "Driver=SQLite3;Database=" : "Driver={Microsoft Access Driver (*.mdb)};Dbq=") + path + ";",
          "numbers"};
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PrintedOnEveryRoad,
    ::testing::Values(
        PrintedValueCase{"a CSV file",
                         [](const TempFolder& temp) {
                           return CsvSource(temp, "V\n21\n12.5\n-7.25\n123456789012345\n", "");
                         },
                         4, "<[[V]]>", "<21><12.5><-7.25><123456789012345>"},
        PrintedValueCase{"an Excel 97-2003 workbook",
                         [](const TempFolder& temp) {
                           testing::XlsBookSpec book;
                           testing::XlsSheetSpec sheet{"Sheet1", {}};
                           sheet.cells.push_back({0, 0, testing::XlsCellSpec::kText, 0, "V", 0, ""});
                           const double values[] = {21, 12.5, -7.25, 123456789012345};
                           for (uint16_t r = 0; r < 4; ++r)
                             sheet.cells.push_back({uint16_t(r + 1), 0, testing::XlsCellSpec::kNumber, values[r], "", 0, ""});
                           book.sheets.push_back(sheet);
                           testing::WriteXlsWorkbook(temp / "numbers.xls", book);
                           return std::pair{"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (temp / "numbers.xls") +
                                                ";Extended Properties=\"Excel 8.0;HDR=Yes\"",
                                            std::string("Sheet1$")};
                         },
                         4, "<[[V]]>", "<21><12.5><-7.25><123456789012345>"},
        PrintedValueCase{"an Excel workbook",
                         [](const TempFolder& temp) {
                           lxw_workbook* book = workbook_new((temp / "numbers.xlsx").c_str());
                           lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
                           worksheet_write_string(sheet, 0, 0, "V", nullptr);
                           const double values[] = {21, 12.5, -7.25, 123456789012345};
                           for (int r = 0; r < 4; ++r) worksheet_write_number(sheet, r + 1, 0, values[r], nullptr);
                           workbook_close(book);
                           return std::pair{"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + (temp / "numbers.xlsx") +
                                                ";Extended Properties=\"Excel 12.0;HDR=Yes\"",
                                            std::string("Sheet1$")};
                         },
                         4, "<[[V]]>", "<21><12.5><-7.25><123456789012345>"},
        PrintedValueCase{"a dBASE table",
                         [](const TempFolder& temp) {
                           testing::WriteBytes(temp / "numbers.dbf",
                                               testing::DbaseTableBytes(0x03, {{"V", 'N', 18}},
                                                                        {"                21", "              12.5",
                                                                         "             -7.25", "   123456789012345"}));
                           return std::pair{DbaseConnect(temp.path()), std::string("numbers")};
                         },
                         4, "<[[V]]>", "<21><12.5><-7.25><123456789012345>"},
        PrintedValueCase{"a SQLite file, Access-named",
                         [](const TempFolder& temp) { return NumbersDatabase(temp, false); }, 4, "<[[V]]>",
                         "<21><12.5><-7.25><123456789012345>"},
        PrintedValueCase{"a SQLite file through ODBC",
                         [](const TempFolder& temp) { return NumbersDatabase(temp, true); }, 4, "<[[V]]>",
                         "<21><12.5><-7.25><123456789012345>"},
        // a column without a type is text when its first value is: its numbers are numbers still
        PrintedValueCase{"numbers in a SQLite column of text",
                         [](const TempFolder& temp) {
                           const std::string path = temp / "mixed.db";
                           sqlite3* db = nullptr;
                           EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
                           Exec(db, "CREATE TABLE mixed (V); INSERT INTO mixed VALUES ('A-1'), (21.0), (-7.0);");
                           sqlite3_close(db);
                           return std::pair{"Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";",
                                            std::string("mixed")};
                         },
                         3, "<[[V]]>", "<A-1><21><-7>"}),
    [](const ::testing::TestParamInfo<PrintedValueCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

}  // namespace
}  // namespace zt
