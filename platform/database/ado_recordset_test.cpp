/*
 * Exercises CAdoDatabase and CAdoRecordset against a real SQLite file that is reached through an
 * Access-style connection string. The fixture builds a fresh file in its own temporary folder for
 * each test, opens the shared connection db on it, and collects message boxes in messages, so a
 * test can check both what a call returns and whether the user would have seen a box. CountRows
 * reads the file through a separate connection, which shows what really reached the disk. The last
 * test needs no database and checks how numbers, decimals and booleans convert.
 */
#include "platform/database/ado_recordset.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "testsupport/sqlite_exec.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

// Counts through its own sqlite3 connection, independent of the classes under test. The table name
// is joined into the SQL unquoted, so plain names such as t or items work, while a name like my
// table would not.
int CountRows(const std::string& path, const char* table) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, (std::string("SELECT COUNT(*) FROM ") + table).c_str(), -1, &st, nullptr);
  sqlite3_step(st);
  int n = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}

class SqliteSource : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zt-db-XXXXXX";
    folder = mkdtemp(pattern);
    path = folder + "/items.db";
    // SQLite stores values loosely, so each column of items gets a different declared type for the
    // recordset to map. Row 1 holds ordinary values; row 2 holds nulls and a year past the date
    // range. The oddly named tables cover a space, a dollar sign and an embedded quote. In t,
    // three of the four dates fall after 1 January 2020.
    testing::ExecSql(path,
           "CREATE TABLE items (id INTEGER, name VARCHAR(40), note TEXT, ok BOOLEAN, price CURRENCY, "
           "weight DOUBLE, made DATETIME, amount NUMERIC(10,2), small SMALLINT, data BLOB);"
           "INSERT INTO items VALUES (1, 'Widget', 'caf\xC3\xA9 \xE2\x82\xAC', 1, 12.5, 5.0, '2011-03-12 14:05:09', "
           "-123.45, -7, x'0102');"
           "INSERT INTO items VALUES (2, NULL, 'x', 0, NULL, 2.5, '10000-01-01', 0.1, 3, NULL);"
           "CREATE TABLE \"my table\" (v TEXT); INSERT INTO \"my table\" VALUES ('spaced');"
           "CREATE TABLE \"Sheet1$\" (v TEXT); INSERT INTO \"Sheet1$\" VALUES ('sheet');"
           "CREATE TABLE \"a\"\"b\" (v TEXT); INSERT INTO \"a\"\"b\" VALUES ('quoted');"
           "CREATE TABLE t (a INTEGER, d DATETIME); INSERT INTO t VALUES (1, '2020-01-05'), (2, '2020-02-01'), "
           "(3, '2020-03-01'), (4, '2019-12-31');");
    // The file has to exist by now: opening a path that is not there fails, as
    // ErrorReportsAreQuietOrLoud checks with missing.db.
    connect = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";Uid=;Pwd=;";
    db.SetAccess(SourceAccess::kReadWrite);
    ASSERT_TRUE(db.Open(connect));
  }
  void TearDown() override {
    // The connection is closed first so that the database file is no longer in use when its folder
    // is removed.
    db.Close();
    fs::remove_all(folder);
  }

  std::string folder, path, connect;
  CAdoDatabase db;
  CRecordingMessages messages;
  // scope refers to messages, so it must stay declared after it: members are destroyed in reverse
  // order, and scope has to go while messages still exists.
  ScopedUserMessages scope{messages};
};

TEST_F(SqliteSource, GettersFollowTheTextRules) {
  CAdoRecordset rs(&db);
  // The second argument says how the text is read: 1 is a statement, 2 a table name, 3 a stored
  // procedure.
  ASSERT_TRUE(rs.Open("SELECT * FROM items ORDER BY id", 1));
  ASSERT_EQ(rs.GetRecordCount(), 2u);
  std::string text;
  struct Case {
    const char* field;
    bool ok;
    const char* text;
  };
  // The expected texts are those of VariantToText: a whole double keeps its point (5.0 gives
  // "5."), and a true boolean is "T". It has no branch for currency or binary values, which
  // matches the false expected for price and data.
  const Case first[] = {{"id", true, "1"},           {"name", true, "Widget"},
                        {"note", true, "caf\u00E9 \u20AC"}, {"ok", true, "T"},
                        {"price", false, "unchanged"}, {"weight", true, "5."},
                        {"made", true, "2011-03-12 14:05:09"}, {"amount", true, "-123.45"},
                        {"small", true, "-7"},         {"data", false, "unchanged"}};
  for (const Case& c : first) {
    // Reset for each field, so that a failing getter is seen to leave the caller's string alone
    // and not just to repeat the previous field's text.
    text = "unchanged";
    EXPECT_EQ(rs.GetFieldText(c.field, text), c.ok) << c.field;
    EXPECT_EQ(text, c.text) << c.field;
  }
  int i = 0;
  EXPECT_TRUE(rs.GetFieldInt("ok", i));
  // The file stores 1, but a true boolean reads back as -1, the variant form of true.
  EXPECT_EQ(i, -1);
  CurrencyValue cy;
  EXPECT_TRUE(rs.GetFieldCurrency("price", cy));
  // Currency is held as an integer scaled by 10,000, so 12.5 becomes 125000.
  EXPECT_EQ(cy.value, 125000);
  EXPECT_EQ(cy.status, ValueStatus::valid);
  double d = 0;
  EXPECT_TRUE(rs.GetFieldDouble("amount", d));
  EXPECT_DOUBLE_EQ(d, -123.45);
  EXPECT_TRUE(rs.GetFieldText("made", text, "%d.%m.%Y"));
  EXPECT_EQ(text, "12.03.2011");
  std::u16string wide;
  EXPECT_TRUE(rs.GetFieldTextWide("note", wide));
  EXPECT_EQ(wide, u"caf\u00e9 \u20ac");

  rs.MoveNext();
  // For a null, the text getter succeeds and clears the string; starting from "unchanged" proves
  // the clearing. Only IsFieldNull tells a null from an empty text.
  text = "unchanged";
  EXPECT_TRUE(rs.GetFieldText("name", text));
  EXPECT_EQ(text, "");
  EXPECT_TRUE(rs.IsFieldNull("name"));
  EXPECT_TRUE(rs.GetFieldText("ok", text));
  EXPECT_EQ(text, "F");
  EXPECT_TRUE(rs.GetFieldText("made", text));
  // 1 January 10000 parses to a day number beyond the last one FormatVariantDate accepts. The
  // getter still returns true, so a caller has to look at the text to notice.
  EXPECT_EQ(text, "Invalid DateTime");
  EXPECT_TRUE(rs.GetFieldText("amount", text));
  EXPECT_EQ(text, "0.1");
  EXPECT_TRUE(rs.GetFieldText("weight", text));
  EXPECT_EQ(text, "2.5");
  // Starts with a valid 42 so that both effects of a null show: the status changes to null, while
  // the old number stays in date. Callers must test the status before using the number.
  DateValue date{42.0, ValueStatus::valid};
  EXPECT_TRUE(rs.GetFieldDate("data", date));
  EXPECT_EQ(date.date, 42.0);
  EXPECT_EQ(date.status, ValueStatus::null);
  EXPECT_TRUE(rs.GetFieldCurrency("price", cy));
  EXPECT_EQ(cy.status, ValueStatus::null);

  rs.MoveNext();
  // Past the last record the field descriptions can still be read: the defined size comes from
  // VARCHAR(40), and the actual size is 0.
  EXPECT_TRUE(rs.IsEof());
  CAdoFieldInfo info;
  EXPECT_TRUE(rs.GetFieldInfoByName("name", &info));
  EXPECT_EQ(info.actualSize, 0);
  EXPECT_EQ(info.definedSize, 40);
  // no current record: reported as an error, false, and the recordset box was not shown for it
  EXPECT_FALSE(rs.GetFieldText("id", text));
  EXPECT_THROW(rs.MoveNext(), CComError);
  // Counts the boxes of the whole test: the nulls, the refused conversions and both failing calls
  // at the end add up to one.
  EXPECT_EQ(messages.shown.size(), 1u);
}

// The expected types follow the column declarations and not the way SQLite stores the values:
// amount holds a plain floating-point number but must report adNumeric because it was declared
// NUMERIC(10,2).
TEST_F(SqliteSource, TypesFollowTheDeclaredNames) {
  CAdoRecordset rs(&db);
  ASSERT_TRUE(rs.Open("items", 2));
  struct Case {
    const char* field;
    int16_t type;
  };
  const Case cases[] = {{"id", adInteger},   {"name", adVarWChar}, {"note", adLongVarWChar}, {"ok", adBoolean},
                        {"price", adCurrency}, {"weight", adDouble}, {"made", adDate},         {"amount", adNumeric},
                        {"small", adSmallInt}, {"data", adLongVarBinary}};
  for (const Case& c : cases) {
    CAdoFieldInfo info;
    ASSERT_TRUE(rs.GetFieldInfoByName(c.field, &info));
    EXPECT_EQ(info.type, c.type) << c.field;
  }
  EXPECT_EQ(rs.GetFieldCount(), 10);
}

TEST_F(SqliteSource, TablesOpenByNameWithAnyCharacters) {
  // Sheet1$ appears bare and in square brackets, and both spellings must reach the same table. The
  // name with a quote in it must be given as it is, without doubling the quote.
  for (auto [table, value] : {std::pair{"my table", "spaced"}, {"Sheet1$", "sheet"}, {"[Sheet1$]", "sheet"},
                              {"a\"b", "quoted"}}) {
    CAdoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(table, 2)) << table;
    std::string text;
    // Read without any move first, so Open must leave the recordset on its first record.
    EXPECT_TRUE(rs.GetFieldText(0, text));
    EXPECT_EQ(text, value);
  }
}

TEST_F(SqliteSource, AbsolutePositionMovesToThatRecordOrThrows) {
  CAdoRecordset rs(&db);
  // Column a holds 1 to 4 and is sorted, so the value read equals the 1-based position asked for.
  ASSERT_TRUE(rs.Open("SELECT a FROM t ORDER BY a", 1));
  long value = 0;
  for (long position : {3L, 1L, 4L, 2L}) {
    rs.SetAbsolutePosition(position);
    ASSERT_TRUE(rs.GetFieldLong("a", value));
    EXPECT_EQ(value, position);
  }
  for (long outside : {0L, 5L, -1L}) EXPECT_THROW(rs.SetAbsolutePosition(outside), CComError) << outside;
  // A refused move must not disturb the current record: the last good position was 2, and its
  // value is still there after three throws.
  ASSERT_TRUE(rs.GetFieldLong("a", value));
  EXPECT_EQ(value, 2);
}

TEST_F(SqliteSource, RecordsetMadeBeforeOpenSharesTheConnection) {
  CAdoDatabase late;
  // The recordset is tied to the database object while that is still closed, so it has to pick up
  // the connection when Open is called and not when it is constructed.
  CAdoRecordset rs(&late);
  ASSERT_TRUE(late.Open(connect));
  ASSERT_TRUE(rs.Open("items", 2));
  EXPECT_EQ(rs.GetRecordCount(), 2u);
  CAdoRecordset copy;
  copy = rs;
  EXPECT_TRUE(copy.IsOpen());
  EXPECT_FALSE(rs.Open("items", 4));  // no such mode: silently false
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SqliteSource, GuardRefusesStatementsThatWrite) {
  // The writes are placed where a check of the first word alone would miss some: after a
  // semicolon, inside a WITH clause, and as SELECT INTO.
  const char* refused[] = {"DELETE FROM t", "SELECT 1; DELETE FROM t", "WITH x AS (DELETE FROM t) SELECT 1",
                           "SELECT a INTO t2 FROM t", "UPDATE t SET a=(SELECT 1)", "INSERT INTO t VALUES (9, NULL)",
                           "DROP TABLE t"};
  for (const char* sql : refused) {
    CAdoRecordset rs(&db);
    EXPECT_FALSE(rs.Open(sql, 1)) << sql;
  }
  EXPECT_TRUE(messages.shown.empty());  // statement errors show no box
  // The return value alone would not prove that nothing ran, so the rows are counted in the file:
  // all four must remain.
  EXPECT_EQ(CountRows(path, "t"), 4);

  CAdoRecordset rs(&db);
  // The guard must not be too strict either: lower case and a closing semicolon are accepted.
  EXPECT_TRUE(rs.Open("select * from t;", 1));
  EXPECT_EQ(rs.GetRecordCount(), 4u);
  // The parameter has to be bound as data. Pasted between quotes, this text would turn the
  // condition into one that is true for every row; bound, it matches no name and gives 0 records.
  ASSERT_TRUE(rs.Open("SELECT * FROM items WHERE name = ?", 1, {"x' OR '1'='1"}));
  EXPECT_EQ(rs.GetRecordCount(), 0u);
  // Access syntax must be understood as well: three rows have a later date than the one between
  // the # marks, and TOP 2 cuts them to two.
  ASSERT_TRUE(rs.Open("SELECT TOP 2 * FROM t WHERE d > #1/1/2020# ORDER BY a", 1));
  EXPECT_EQ(rs.GetRecordCount(), 2u);
}

TEST_F(SqliteSource, ErrorReportsAreQuietOrLoud) {
  {
    // While this object lives, a failed Open shows no box and leaves the error text empty, but the
    // global error code is still set, so a caller can find out what happened.
    QuietDatabaseErrors quiet;
    CAdoDatabase other;
    EXPECT_FALSE(other.Open("Driver={Microsoft Access Driver (*.mdb)};Dbq=" + folder + "/missing.db;"));
    EXPECT_EQ(g_lastDatabaseErrorCode, kHrFail);
    EXPECT_EQ(other.GetLastErrorText(), "");
  }
  EXPECT_TRUE(messages.shown.empty());

  CAdoDatabase other;
  std::string bad = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + folder + "/missing.db;Uid=u;Pwd=s3cret;";
  EXPECT_FALSE(other.Open(bad));
  ASSERT_EQ(messages.shown.size(), 1u);
  // rfind with position 0 is a starts-with test, so only the beginning of the message is fixed
  // here.
  EXPECT_EQ(messages.shown[0].text.rfind("DataBase Error\n\nCode =-2147467259\n", 0), 0u);
  EXPECT_EQ(other.GetLastErrorCode(), kHrFail);
  EXPECT_EQ(other.GetLastErrorText().rfind("Connection String = Driver={Microsoft Access Driver (*.mdb)};", 0), 0u);
  // The password is kept out of the error text, whereas GetConnectionString returns the string
  // exactly as given. The two must not be swapped in anything shown to a user.
  EXPECT_EQ(other.GetLastErrorText().find("s3cret"), std::string::npos);
  EXPECT_EQ(other.GetConnectionString(), bad);

  CAdoRecordset rs(&db);
  EXPECT_FALSE(rs.Open("SELEC nonsense", 1));
  EXPECT_EQ(messages.shown.size(), 1u);
  // A bad statement is silent by default and shows a box only while this flag is set. The flag is
  // global, so it goes back to 0 at once; otherwise later tests in the same process would see
  // extra boxes.
  g_filterSqlError = 1;
  EXPECT_FALSE(rs.Open("SELEC nonsense", 1));
  g_filterSqlError = 0;
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, kFilterSqlErrorMessage);
}

TEST_F(SqliteSource, StoredProceduresFailAsTheProviderHasNone) {
  CAdoRecordset rs(&db);
  {
    // The same call runs twice, first in this quiet block and then outside it, to show that only
    // the second raises a box. Unlike a statement error, this failure is loud without
    // g_filterSqlError.
    QuietDatabaseErrors quiet;
    EXPECT_FALSE(rs.Open("items", 3));
    EXPECT_EQ(g_lastDatabaseErrorCode, kHrFail);
  }
  EXPECT_FALSE(rs.IsOpen());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(rs.Open("items", 3));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind("DataBase Error\n\nCode =-2147467259\n", 0), 0u);
  EXPECT_TRUE(rs.Open("items", 2));  // the recordset is still usable
  EXPECT_EQ(rs.GetRecordCount(), 2u);
}

TEST_F(SqliteSource, ReadOnlyModeAndCompaction) {
  CAdoDatabase ro;
  // A second connection with Mode=Read refuses the delete, while db, opened for reading and
  // writing, can still change the same file afterwards.
  ASSERT_TRUE(ro.Open("Data Source=" + path + ";Mode=Read"));
  EXPECT_FALSE(ro.Execute("DELETE FROM t"));
  EXPECT_EQ(CountRows(path, "t"), 4);
  EXPECT_TRUE(db.Execute("DELETE FROM t WHERE a = ?", {"4"}));
  EXPECT_EQ(CountRows(path, "t"), 3);
  std::string copy = folder + "/copy.db";
  // copy.db does not exist beforehand, so compaction has to create it and carry the rows over.
  EXPECT_TRUE(CompactJetDatabase("Data Source=" + path, "Data Source=" + copy));
  EXPECT_EQ(CountRows(copy, "items"), 2);
  CAdoRecordset rs(&db);
  ASSERT_TRUE(rs.OpenSchema(adSchemaTables));
  std::string names;
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
    std::string name;
    rs.GetFieldText("TABLE_NAME", name);
    names += name + ",";
  }
  // The tables come sorted by character code, which puts the capital S before the lower-case
  // names.
  EXPECT_EQ(names, "Sheet1$,a\"b,items,my table,t,");
}

// Every record, field and type of a recordset as text, from its first record on, with moves given as 1-based
// positions after the walk.
std::string Dump(CAdoRecordset& rs, const std::vector<long>& moves = {}) {
  std::string out;
  // Names, types and the count go in front of the records, so that comparing two dumps also
  // catches differences in the fields and not only in the data.
  for (long c = 0; c < rs.GetFieldCount(); ++c) {
    CAdoFieldInfo info;
    rs.GetFieldInfoByIndex(static_cast<int>(c), &info);
    out += info.name + ":" + std::to_string(info.type) + " ";
  }
  out += "count " + std::to_string(rs.GetRecordCount()) + "\n";
  auto record = [&] {
    for (long c = 0; c < rs.GetFieldCount(); ++c) {
      // A new string for each field: when a value has no text form the getter leaves it empty, so
      // in a dump such a field looks the same as a null.
      std::string text;
      rs.GetFieldText(static_cast<int>(c), text);
      out += (c ? "|" : "") + text;
    }
    out += "\n";
  };
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) record();
  for (long position : moves) {
    rs.SetAbsolutePosition(position);
    out += std::to_string(position) + ": ";
    record();
  }
  return out;
}

// A job walks its records forward without holding them: the same records, fields, types and count as when
// they are read whole, at any position asked for, back or forward (a grid scrolled up over the records read last,
// and back past them).
TEST_F(SqliteSource, AForwardWalkReadsWhatAWholeReadDoes) {
  // The recursive query numbers 1000 rows and derives code from n, for example 250 gives C00250,
  // so a record read from the wrong position shows up in the comparison.
  testing::ExecSql(path,
                   "CREATE TABLE many (n INTEGER, code VARCHAR(8));"
                   "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 1000) "
                   "INSERT INTO many SELECT i, printf('C%05d', i) FROM k;");
  struct Case {
    const char* what;
    std::string text;
    int mode;
    std::vector<long> moves;
  } cases[] = {
      {"a table", "items", 2, {2, 1, 2, 2}},
      {"many records, back and forth", "many", 2, {1, 250, 251, 3, 900, 700, 600, 1000, 999, 1}},
      {"a statement with expressions and nulls", "SELECT id * 1.5 AS x, NULL AS missing, name FROM items", 1, {2, 1}},
      {"a statement without records", "SELECT * FROM many WHERE n < 0", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CAdoRecordset whole(&db), walked(&db);
    // Set before Open, like in the other forward-only cases here; whole keeps the default and
    // serves as the reference.
    walked.SetForwardOnly(true);
    ASSERT_TRUE(whole.Open(c.text, c.mode));
    ASSERT_TRUE(walked.Open(c.text, c.mode));
    EXPECT_EQ(Dump(walked, c.moves), Dump(whole, c.moves));
    // One past the end must throw in the forward-only form too. For the statement without records
    // this is position 1.
    EXPECT_THROW(walked.SetAbsolutePosition(long(whole.GetRecordCount()) + 1), CComError);
  }
  // a record limit, and what needs every record at once
  CAdoRecordset whole(&db), walked(&db);
  walked.SetForwardOnly(true);
  // The third member limits the records: 990 rows have n above 10, yet the count must be 7.
  ASSERT_TRUE(whole.Open(RecordQuery{"SELECT * FROM many WHERE n > ?", {"10"}, 7}));
  ASSERT_TRUE(walked.Open(RecordQuery{"SELECT * FROM many WHERE n > ?", {"10"}, 7}));
  EXPECT_EQ(walked.GetRecordCount(), 7u);
  EXPECT_EQ(Dump(walked, {7, 1}), Dump(whole, {7, 1}));
  // Sorting and filtering need more than the record at hand, so a walked recordset must still give
  // the same result as the whole one after identical steps on both.
  ASSERT_TRUE(walked.SetSort("n DESC"));
  ASSERT_TRUE(whole.SetSort("n DESC"));
  ASSERT_TRUE(walked.SetFilter("n < 15"));
  ASSERT_TRUE(whole.SetFilter("n < 15"));
  EXPECT_EQ(Dump(walked), Dump(whole));
  EXPECT_TRUE(walked.FindFirst("n = 13"));
  std::string code;
  walked.GetFieldText("code", code);
  EXPECT_EQ(code, "C00013");
  // a walked table takes no changes
  CAdoRecordset table(&db);
  table.SetForwardOnly(true);
  ASSERT_TRUE(table.Open("many", 2));
  EXPECT_FALSE(table.CanUpdate());
  EXPECT_FALSE(table.Edit());
}

TEST(AdoVariantText, GcvtAndDecimals) {
  EXPECT_EQ(GcvtText(5.0, 20), "5.");
  EXPECT_EQ(GcvtText(0.1, 20), "0.1");
  EXPECT_EQ(GcvtText(-123.45, 20), "-123.45");
  // An exponent of -4 is the smallest still written out in full. At the other end, 1.5e25 has an
  // exponent above the precision of 20 and switches to the e form.
  EXPECT_EQ(GcvtText(0.0001, 20), "0.0001");
  EXPECT_EQ(GcvtText(1.5e25, 20), "1.5e+25");
  EXPECT_EQ(GcvtText(2.5f, 10), "2.5");
  // This is 2 to the power 96 minus 1, the largest mantissa a decimal can hold, so all bits of
  // hi32 are set.
  AdoDecimal big = *AdoDecimal::FromText("79228162514264337593543950335");
  EXPECT_EQ(big.hi32, 0xFFFFFFFFu);
  EXPECT_DOUBLE_EQ(big.ToDouble(), 79228162514264337593543950335.0);
  AdoDecimal d;
  d.lo64 = 12345;
  d.scale = 2;
  d.sign = 128;
  EXPECT_DOUBLE_EQ(d.ToDouble(), -123.45);
  // a decimal's text keeps every digit after its point, and a declared scale adds those the value lacks
  const struct {
    const char* text;
    int scale;
    const char* printed;
  } decimals[] = {{"12.50", 0, "12.50"}, {"12.5", 2, "12.50"},  {"-0.05", 1, "-0.05"},
                  {"7", 2, "7.00"},      {"0", 3, "0.000"},     {"-123.45", 0, "-123.45"},
                  {"1e3", 0, "1000."},   {"79228162514264337593543950335", 2, "79228162514264337593543950335."}};
  for (const auto& c : decimals) {
    AdoVariant v{VT_DECIMAL};
    v.decimal = AdoDecimal::FromText(c.text)->WithScaleAtLeast(c.scale);
    std::string printed;
    ASSERT_TRUE(VariantToText(v, printed, {}));
    EXPECT_EQ(printed, c.printed) << c.text << " to " << c.scale;
  }
  // Under VT_BOOL, only -1 counts as true, so a raw 1 converts successfully to false. b starts as
  // true to show that it is written.
  AdoVariant one = AdoVariant::Int(VT_BOOL, 1);
  bool b = true;
  EXPECT_TRUE(VariantToBool(one, b));
  EXPECT_FALSE(b);
}

}  // namespace
}  // namespace zt
