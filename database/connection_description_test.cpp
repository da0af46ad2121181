/*
 * Checks the texts for database links with tables of inputs and expected results. The first two
 * tests take the path cutting and the description by kind separately. The last checks which path
 * is picked from a record, then passes that path on to the description, as the two functions are
 * meant to be combined.
 */
#include "database/connection_description.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// The mixed path "a/b\\c/d.txt" gives "c/d.txt": a backslash wins even when a slash comes later. A
// path ending in a separator gives an empty name.
TEST(ConnectionDescriptionTest, FileNameOfPathCutsAtTheLastSeparator) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\Data\\parts.mdb", "parts.mdb"},
      {"/home/u/data/parts.xls", "parts.xls"},
      {"a/b\\c/d.txt", "c/d.txt"},
      {"parts.dbf", "parts.dbf"},
      {"C:\\Data\\", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileNameOfPath(c.path), c.name) << c.path;
}

// Kinds are written as plain numbers, so renumbering the constants would show up here. Kinds 12
// and -1 lie outside the known range: without a path they give an empty text, and 12 with a path
// gives that path unchanged.
TEST(ConnectionDescriptionTest, DescriptionsByKindAndPath) {
  const struct {
    const char* path;
    int32_t kind;
    const char* text;
  } cases[] = {
      {"", 0, "Sample.mdb"},
      {"C:\\x\\other.mdb", 0, "Sample.mdb"},
      {"", 1, "Database (Access)"},
      {"", 2, "Database (Excel)"},
      {"", 3, "Database (Text File)"},
      {"", 4, "Database (DBase)"},
      {"", 5, "Database (FoxPro)"},
      {"", 6, "Database (.dsn)"},
      {"", 7, "Database (ODBC)"},
      {"", 8, "Database (.udl)"},
      {"", 9, "Database (OLEDB)"},
      {"", 10, "Database (Oracle)"},
      {"", 12, ""},
      {"", -1, ""},
      {"C:\\Data\\parts.mdb", 1, "parts.mdb"},
      {"/srv/data/parts.xls", 2, "parts.xls"},
      {"C:\\Data\\text", 3, "text"},
      {"C:\\Data\\dbf", 4, "dbf"},
      {"C:\\Data\\fox", 5, "fox"},
      {"C:\\Dsn\\parts.dsn", 6, "parts.dsn"},
      {"C:\\Dsn\\Parts", 7, "ODBC (Parts)"},
      {"/etc/odbc/Parts", 7, "ODBC (Parts)"},
      {"Parts", 7, "ODBC (Parts)"},
      {"C:\\Links\\parts.udl", 8, "parts.udl"},
      {"Provider=SQLOLEDB;Data Source=x\\y", 9, "Provider=SQLOLEDB;Data Source=x\\y"},
      {"C:\\ora\\tns", 10, "tns"},
      {"C:\\Data\\other", 12, "C:\\Data\\other"},
      // An .xlsx link is described as an Excel link.
      {"C:\\Data\\parts.xlsx", 11, "parts.xlsx"},
      {"", 11, "Database (Excel)"},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribeConnection(c.path, c.kind), c.text) << c.kind << " " << c.path;
}

// Only kind 7 looks into the connect string. The third case has ".dsn" but no FILEDSN key and the
// fourth no ".dsn", so both keep the file path, as does kind 6 even with a FILEDSN key.
TEST(ConnectionDescriptionTest, FileDsnLinksAreDescribedByTheirDsnFile) {
  const struct {
    int32_t kind;
    const char* connection;
    const char* filePath;
    const char* path;
  } cases[] = {
      {7, "FILEDSN=C:\\Dsn\\Parts.dsn;UID=me;PWD=x", "C:\\other", "C:\\Dsn\\Parts"},
      {7, "DSN=Parts;FILEDSN=/etc/Parts.dsn", "", "/etc/Parts"},
      {7, "DSN=Parts.dsn;UID=me", "C:\\kept", "C:\\kept"},
      {7, "DSN=Parts;UID=me", "Parts", "Parts"},
      {6, "FILEDSN=C:\\Dsn\\Parts.dsn", "C:\\Dsn\\Parts.dsn", "C:\\Dsn\\Parts.dsn"},
  };
  for (const auto& c : cases) {
    CConnectionRecord record;
    record.kind = c.kind;
    record.connectionString = c.connection;
    record.filePath = c.filePath;
    EXPECT_EQ(DescribedPathOf(record), c.path) << c.connection;
  }
  CConnectionRecord dsn;
  dsn.kind = connectionOdbc;
  dsn.connectionString = "FILEDSN=C:\\Dsn\\Parts.dsn;UID=me";
  // Both steps together: the record gives "C:\\Dsn\\Parts", which is then cut to "Parts" and
  // wrapped as an ODBC link.
  EXPECT_EQ(DescribeConnection(DescribedPathOf(dsn), dsn.kind), "ODBC (Parts)");
}

}  // namespace
}  // namespace zt
