/*
 * Checks how connection settings become connection strings, without a dialog on screen. A record
 * is filled, a page is made on it, and BuildConnectionString returns success while handing back
 * the string and, for some kinds, a table name; messages are recorded so that refusals can be
 * counted. The page works on the caller's record and may change it. The last test covers the
 * helper functions for table names, Oracle strings and masking.
 */
#include "database/database_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/core/program_folder.h"
#include "platform/core/user_messages.h"
#include "platform/database/connection_string.h"

namespace zt {
namespace {

struct BuildCase {
  int kind;
  const char* path;
  int header;
  // A 0 is a refusal and goes with one message. The string is filled in even then, so callers must
  // go by the result and not by whether the string is empty.
  int ok;
  const char* string;
  const char* table;  // "(same)" when the caller's table stays
  size_t messages;
};

TEST(DatabaseSettings, BuildConnectionStringByKind) {
  // A path with a semicolon is put in braces, or its Driver= part would count as a key of its own.
  // Text sources name the folder and turn the file into a table: orders.2024.csv gives
  // orders#2024#csv. A .dbf table loses its extension, and a .dbc empties the table name.
  const BuildCase cases[] = {
      {1, "C:\\data\\a.mdb", 0, 1, "Driver={Microsoft Access Driver (*.mdb)};Dbq=C:\\data\\a.mdb;Uid=;Pwd=;", "(same)", 0},
      {1, "/srv/a;Driver=x.db", 0, 1, "Driver={Microsoft Access Driver (*.mdb)};Dbq={/srv/a;Driver=x.db};Uid=;Pwd=;", "(same)", 0},
      {2, "C:\\data\\Book1.xls", 1, 1, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\data\\Book1.xls;Extended Properties=\"Excel 8.0;HDR=Yes\"", "(same)", 0},
      {2, "C:\\data\\Book1.xlsx", 0, 0, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\data\\Book1.xlsx;Extended Properties=\"Excel 8.0;HDR=No\"", "(same)", 1},
      {11, "C:\\data\\Book.xlsm", 1, 1, "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=C:\\data\\Book.xlsm;Extended Properties=\"Excel 12.0;HDR=Yes;IMEX=1\"", "(same)", 0},
      {11, "C:\\data\\Book.xls", 1, 0, "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=C:\\data\\Book.xls;Extended Properties=\"Excel 12.0;HDR=Yes;IMEX=1\"", "(same)", 1},
      {3, "C:\\data\\orders.2024.csv", 0, 1, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\data;Extended Properties=\"text;HDR=No;\"", "orders#2024#csv", 0},
      {3, "/home/u/orders.csv", 0, 1, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/home/u;Extended Properties=\"text;HDR=No;\"", "orders#csv", 0},
      {3, "orders.csv", 0, 1, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=;Extended Properties=\"text;HDR=No;\"", "orders#csv", 0},
      {4, "D:\\db\\CUST.dbf", 0, 1, "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DSN=dBASE Files;DBQ=D:\\db;DefaultDir=D:\\db;DriverId=533;\"", "CUST", 0},
      {5, "D:\\db\\sales.dbc", 0, 1, "Provider=VFPOLEDB.1;Data Source=D:\\db\\sales.dbc;ID=;Password=", "", 0},
      {5, "D:\\db\\items.DBF", 0, 1, "Provider=VFPOLEDB.1;Data Source=D:\\db;ID=;Password=;", "items", 0},
      {6, "/etc/x.dsn", 0, 1, "FILEDSN=/etc/x.dsn;Uid=;Pwd=;", "(same)", 0},
      {6, "   ", 0, 0, "FILEDSN=   ;Uid=;Pwd=;", "(same)", 1},
      {10, "ORCL", 0, 1, "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User ID=;Password=;", "(same)", 0},
  };
  for (const BuildCase& c : cases) {
    CRecordingMessages messages;
    ScopedUserMessages scope(messages);
    CConnectionRecord record;
    record.kind = c.kind;
    record.filePath = c.path;
    // Set for every row while the expected strings leave the password blank: the built string must
    // not carry it.
    record.userPassword = "s3cret";
    DatabaseSettingsPS page(record, c.header);
    // A marker that tells a table name left alone from one that was emptied, as sales.dbc
    // requires.
    std::string out, table = "keep";
    EXPECT_EQ(page.BuildConnectionString(out, table), c.ok) << c.path;
    EXPECT_EQ(out, c.string);
    EXPECT_EQ(table, std::string(c.table) == "(same)" ? "keep" : c.table) << c.path;
    EXPECT_EQ(messages.shown.size(), c.messages) << c.path;
  }
}

TEST(DatabaseSettings, OdbcOleDbAndSampleKinds) {
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  std::string out, table;
  CConnectionRecord odbc;
  odbc.kind = 7;
  odbc.dataSourceName = "Orders";
  EXPECT_EQ(DatabaseSettingsPS(odbc, 0).BuildConnectionString(out, table), 1);
  EXPECT_EQ(out, "DSN=Orders;Uid=;Pwd=;");
  odbc.userId = "ann;x";
  odbc.userPassword = "pw;Driver=evil";
  odbc.connectionText = "DSN=Orders;DATABASE=x";
  DatabaseSettingsPS(odbc, 0).BuildConnectionString(out, table);
  // The connection text replaces the DSN name. The user's semicolon is enclosed in braces, and the
  // password stays out, so neither can add a key.
  EXPECT_EQ(out, "DSN=Orders;DATABASE=x;Uid={ann;x};Pwd=;");

  CConnectionRecord oledb;
  oledb.kind = 9;
  oledb.connectionText = "Provider=X;Data Source=y";
  oledb.userId = "  ";
  oledb.userPassword = "   ";
  EXPECT_EQ(DatabaseSettingsPS(oledb, 0).BuildConnectionString(out, table), 1);
  EXPECT_EQ(out, "Provider=X;Data Source=y");
  // Building also trims the caller's record: a user or password of blanks becomes empty, and no
  // Uid or Pwd is appended.
  EXPECT_EQ(oledb.userId, "");
  EXPECT_EQ(oledb.userPassword, "");

  // A writable array, because mkdtemp replaces the X characters in place.
  char home[] = "/tmp/zt-home-XXXXXX";
  ASSERT_NE(mkdtemp(home), nullptr);
  setenv("ZENTAGRA_HOME", home, 1);
  CConnectionRecord sample;
  sample.kind = 0;
  DatabaseSettingsPS(sample, 0).BuildConnectionString(out, table);
  EXPECT_EQ(sample.filePath, ProgramFolder() + "\\Sample.mdb");
  // Compared after parsing, so quoting around the folder's path makes no difference.
  EXPECT_EQ(FindConnectionValue(ParseConnectionString(out), "Dbq"), sample.filePath);
  // Nothing has been reported so far, so the single message expected at the end belongs to the
  // empty path.
  EXPECT_TRUE(messages.shown.empty());
  unsetenv("ZENTAGRA_HOME");
  std::filesystem::remove_all(home);

  CConnectionRecord empty;
  empty.kind = 1;
  EXPECT_EQ(DatabaseSettingsPS(empty, 0).BuildConnectionString(out, table), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Please Enter A Valid Data Source");
  EXPECT_EQ(messages.shown[0].title, "Database Properties");
}

TEST(DatabaseSettings, TableDisplayNamesAndOracle) {
  struct Case {
    const char* cs;
    const char* name;
    const char* type;
    const char* shown;
  };
  const Case cases[] = {
      {"Provider=Microsoft.Jet.OLEDB.4.0;Extended Properties=\"Excel 8.0\"", "Sheet1$", "TABLE", "[Sheet1$]"},
      {"Provider=Microsoft.Jet.OLEDB.4.0;Extended Properties=\"Excel 8.0\"", "MyRange", "SYSTEM TABLE", "MyRange"},
      {"Driver={Microsoft Access Driver (*.mdb)};Dbq=a", "Hidden", "SYSTEM TABLE", ""},
      {"Driver={Microsoft Access Driver (*.mdb)};Dbq=a", "Items", "TABLE", "Items"},
  };
  // In Excel a name ending in $ is a sheet and gets brackets, while a system table is a named
  // range and is shown. In Access a system table gives an empty name, which hides it.
  for (const Case& c : cases) EXPECT_EQ(MakeTableDisplayName(c.cs, c.name, c.type), c.shown) << c.name;
  std::string converted;
  EXPECT_TRUE(ConvertOracleConnectString("DRIVER={ORACLE ODBC DRIVER};SERVER=db1;UID=scott;PWD=tiger;", converted));
  EXPECT_EQ(converted, "Provider=OraOLEDB.Oracle.1;User ID=scott;Data Source=db1;Password=tiger");
  // Without a SERVER there is no data source to name, so the conversion fails.
  EXPECT_FALSE(ConvertOracleConnectString("DRIVER={ORACLE ODBC DRIVER};UID=scott;", converted));
  // The braced value is masked as a whole, including the part after its semicolon.
  EXPECT_EQ(MaskConnectionString("DSN=a;UID=u;PWD=tiger;Password={x;y}"), "DSN=a;UID=u;PWD=***;Password=***");
}

}  // namespace
}  // namespace zt
