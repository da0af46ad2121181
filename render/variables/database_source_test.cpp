// A Database object on a real SQLite file, opened natively and through unixODBC's SQLite driver.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/fake_label_view_services_testing.h"
#include "model/label_object.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "render/values/currency_text.h"
#include "render/variables/database_source.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// An absolute path; where no file stands there, SetUp skips the odbc half of the suite and the
// native half still runs.
constexpr char kSqliteOdbcDriver[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
// Compared whole with the text that OpenDatabaseSource shows for an empty connection string, so
// the two have to change together.
constexpr char kUndefined[] = "Database undefined. Please use Database Settings to select a database.";

// Counts through SQLite itself, past the code under test, so that a test can show that a DELETE
// did not reach the table. The table name goes into the SQL unquoted and must be a plain one. If
// the statement cannot be prepared, st stays null, the step does not return SQLITE_ROW and the
// result is -1, which no real count equals.
int CountRows(const std::string& path, const std::string& table) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM " + table).c_str(), -1, &st, nullptr);
  int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}

// The road decides the connection string in SetUp, the suffix of the test names, and a few
// expected values where the two roads report a column's type differently.
enum class Road { native, odbc };

// GoogleTest builds the fixture anew for each test and road, so each starts with its own folder,
// database file, view and message list. Objects from MakeObject point at the fixture's view; they
// live in the test bodies and therefore end before it.
class DatabaseSource : public ::testing::TestWithParam<Road> {
 protected:
  void SetUp() override {
    path = folder / "labels.db";
    // In Nine and Five the id equals the row number, so a printed id tells which record was read.
    // Vals has a single row whose columns each serve one formatting rule: braces for the rich-text
    // escapes, a letter inside and one outside Windows-1252, an empty value, and a value that
    // looks like a token.
    std::string sql =
        "CREATE TABLE Nine (id INTEGER, code VARCHAR(10), name VARCHAR(40));"
        "CREATE TABLE Five (id INTEGER, name VARCHAR(40));"
        "CREATE TABLE \"Odd Name\" (id INTEGER);"
        "INSERT INTO \"Odd Name\" VALUES (42);"
        "CREATE TABLE Vals (price CURRENCY, weight DOUBLE, braces VARCHAR(10), accent VARCHAR(10), "
        "omega VARCHAR(10), empty VARCHAR(10), self VARCHAR(20), name VARCHAR(10));"
        "INSERT INTO Vals VALUES (12.5, 12.0, '{x}', '\xC3\xA9', '\xCE\xA9', '', 'x[[self]]', 'Widget');"
        // a table and a field whose names Windows-1252 cannot hold
        "CREATE TABLE \"\u5DE5\u4F5C\u8868" "1\" (Miasto VARCHAR(20), \"\u0141\u00F3d\u017A\" VARCHAR(20));"
        "INSERT INTO \"\u5DE5\u4F5C\u8868" "1\" VALUES ('Rynek G\u0142\u00F3wny', 'Gda\u0144sk');"
        "CREATE TABLE Cities AS SELECT * FROM \"\u5DE5\u4F5C\u8868" "1\";";
    // Row 3, for example, is (3, 'c3', 'N3') in Nine and (3, 'F3') in Five; the letters tell the
    // tables and columns apart in printed text.
    for (int i = 1; i <= 9; ++i) {
      sql += "INSERT INTO Nine VALUES (" + std::to_string(i) + ", 'c" + std::to_string(i) + "', 'N" +
             std::to_string(i) + "');";
      if (i <= 5) sql += "INSERT INTO Five VALUES (" + std::to_string(i) + ", 'F" + std::to_string(i) + "');";
    }
    testing::ExecSql(path, sql);
    if (GetParam() == Road::native) {
      connect = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";";
    } else {
      // GTEST_SKIP returns from SetUp, and GoogleTest then leaves out the test body, so no test
      // runs with the empty connect string.
      if (!std::filesystem::exists(kSqliteOdbcDriver)) GTEST_SKIP() << "the SQLite3 ODBC driver is not installed";
      // unixODBC looks up the driver name in the odbcinst.ini of the ODBCSYSINI folder and user
      // sources in the file that ODBCINI names. Pointing both into the temporary folder keeps the
      // machine's own settings out of the test. Each stream is a temporary, so its file is
      // complete when the statement ends.
      std::ofstream(folder / "odbcinst.ini") << "[SQLite3]\nDriver=" << kSqliteOdbcDriver << "\nThreading=2\n";
      std::ofstream(folder / "odbc.ini") << "";
      sysIni.emplace("ODBCSYSINI", folder.path().c_str());
      userIni.emplace("ODBCINI", (folder / "odbc.ini").c_str());
      connect = "Driver=SQLite3;Database=" + path + ";";
    }
  }

  // A barcode reading its field text from a table of the file.
  std::unique_ptr<CLabelObject> MakeObject(const std::string& table, const std::string& fieldText = "[[id]]") {
    auto object = std::make_unique<CLabelObject>();
    object->kind = kindBarcode;
    object->dataSource = sourceDatabase;
    // The name under which the object publishes its value; PrintLabels and the tests look it up in
    // view.variables.
    object->fieldName = "Out";
    object->connection.connectionString = connect;
    object->connection.recordSource = 0;
    object->connection.tableName = table;
    object->connection.fieldTextInUse = 1;
    object->connection.fieldText = fieldText;
    // With a view the object behaves as in a job: a source that cannot be read is reported to
    // view.dataSourceFailures and not in a message box. That is why many tests can end by
    // asserting that no message was shown.
    object->printView = &view;
    return object;
  }

  // What each label printed and published, "-" for nothing published.
  struct Labels {
    std::vector<std::string> printed, published;
  };
  // Evaluates labels 1 to the given number in order, pass 0 only, on a source that the caller has
  // already opened.
  Labels PrintLabels(CLabelObject& object, int labels) {
    Labels out;
    // At least 1, since the loop divides by it.
    const int copies = view.copies > 1 ? view.copies : 1;
    for (int n = 1; n <= labels; ++n) {
      // Without this, a value published by the label before would pass for one of this label.
      view.variables.clear();
      // The copy group is the label number divided by the copies, rounded up: with 2 copies,
      // labels 1 to 5 give 1, 1, 2, 2, 3.
      object.EvaluateDatabaseField((n + copies - 1) / copies, n);
      out.printed.push_back(object.GetEvaluatedText());
      auto it = view.variables.find("Out");
      out.published.push_back(it == view.variables.end() ? "-" : it->second);
    }
    return out;
  }

  // Members are destroyed in reverse order, so scope ends before the messages it refers to, and
  // the folder goes last. Keep that order when adding members.
  testing::TempFolder folder;
  std::string path, connect;
  // Optional because only the odbc road touches the environment.
  std::optional<testing::ScopedEnv> sysIni, userIni;
  FakeLabelViewServices view;
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};
};

using Ids = std::vector<std::string>;

// Checks the record arithmetic of LabelRecordPosition by what gets printed. With five records and
// single copies, label 6 gives (6 - 1) % 5 + 1 = 1, so the records start over.
TEST_P(DatabaseSource, EachLabelReadsItsRecord) {
  struct Case {
    const char* name;
    const char* table;
    int copies;
    // With {0, 2, 5}, labels 1 and 2 take record 1, labels 3 to 5 take record 2, and label 6 is
    // back at record 1.
    std::vector<int32_t> boundaries;  // quantities from the database when not empty
    int32_t selectedFlag;
    // Element 0 is a placeholder. {0, 7, 3} selects two records, so label 3 takes element (3 - 1)
    // % 2 + 1 = 1, record 7. {0} alone selects nothing, and the labels walk all the records.
    std::vector<int32_t> selected;
    Ids printed;
  } cases[] = {
      {"records repeat", "Five", 1, {}, 0, {0}, {"1", "2", "3", "4", "5", "1", "2", "3", "4", "5", "1", "2"}},
      {"identical copies", "Five", 2, {}, 0, {0}, {"1", "1", "2", "2", "3"}},
      {"quantities 2 and 3", "Five", 1, {0, 2, 5}, 0, {0}, {"1", "1", "2", "2", "2", "1"}},
      {"selected records", "Nine", 1, {}, 1, {0, 7, 3}, {"7", "3", "7", "3"}},
      {"selected with copies", "Nine", 2, {}, 1, {0, 7, 3}, {"7", "7", "3", "3", "7"}},
      {"only the placeholder", "Nine", 1, {}, 1, {0}, {"1", "2", "3"}},
      {"selected beyond the records", "Five", 1, {}, 1, {0, 7, 2}, {"[[id]]", "2", "[[id]]"}},
      {"selected record 0", "Five", 1, {}, 1, {0, 0, -4}, {"[[id]]", "[[id]]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view = FakeLabelViewServices{};
    view.copies = c.copies;
    view.recordGrouping = c.boundaries.empty() ? 0 : 1;
    view.recordGroupBoundaries = c.boundaries;
    view.selectedRecordsFlag = c.selectedFlag;
    view.selectedRecords = c.selected;
    auto object = MakeObject(c.table);
    ASSERT_EQ(object->OpenDatabaseSource(-1), 0);
    Labels labels = PrintLabels(*object, static_cast<int>(c.printed.size()));
    EXPECT_EQ(labels.printed, c.printed);
    // A label whose record does not exist keeps the raw token as its text and publishes nothing,
    // because publishing happens only after the move to the record succeeds.
    for (size_t i = 0; i < c.printed.size(); ++i)
      EXPECT_EQ(labels.published[i], c.printed[i] == "[[id]]" ? "-" : c.printed[i]) << i;
    object->CloseDatabaseSource();
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_P(DatabaseSource, FieldValuesAndTokens) {
  struct Case {
    const char* name;
    int32_t kind;
    int32_t singleField;
    const char* source;  // field name, field text or text body
    // Zero in every row. The case with the flag set stands after the loop, since its expected text
    // has to come from the formatter.
    int32_t currency;
    int32_t unicode;
    std::string printed;
  } cases[] = {
      // ODBC has no currency type: the driver gives the column as a number.
      {"currency with two decimals", kindBarcode, 1, "price", 0, 0, GetParam() == Road::native ? "12.50" : "12.5"},
      {"number without its final point", kindBarcode, 1, "weight", 0, 0, "12"},
      {"unknown token kept, empty value removed", kindBarcode, 0, "A[[name]]B[[nosuch]]C[[empty]]D", 0, 0,
       "AWidgetB[[nosuch]]CD"},
      {"tokens match the field in any case, as the source does", kindBarcode, 0, "[[NAME]]/[[name]]/[[Name]]", 0, 0,
       "Widget/Widget/Widget"},
      {"braces escaped in rich text", kindText, 0, "R[[braces]]", 0, 0, "R\\{x\\}"},
      {"Unicode values as RTF escapes", kindText, 0, "[[accent]][[omega]]", 0, 1, "\\u233?\\u937?"},
      // ODBC has no currency type: the driver gives the column as a number.
      {"currency as Unicode escapes", kindText, 0, "[[price]]", 0, 1,
       GetParam() == Road::native ? "\\u49?\\u50?\\u46?\\u53?\\u48?" : "\\u49?\\u50?\\u46?\\u53?"},
      {"a value holding a token is printed as it is", kindBarcode, 0, "[[self]]", 0, 0, "x[[self]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto object = MakeObject("Vals");
    object->kind = c.kind;
    // One source string serves three places. singleField sends it to fieldName or to fieldText,
    // and the object's text receives it as well; a text object reads the last, whatever
    // singleField says, because its evaluation turns the field text on.
    object->connection.fieldTextInUse = c.singleField ? 0 : 1;
    (c.singleField ? object->connection.fieldName : object->connection.fieldText) = c.source;
    object->text = c.source;
    object->textVariant = c.currency;
    object->unicodeValues = c.unicode;
    ASSERT_EQ(object->OpenDatabaseSource(-1), 0);
    object->EvaluateDatabaseField(1, 1);
    EXPECT_EQ(object->GetEvaluatedText(), c.printed);
  }

  // With the currency flag a value is formatted, not escaped: here the symbol is a brace.
  auto object = MakeObject("Vals");
  object->kind = kindText;
  object->text = "R[[price]]";
  object->plainText = "R[[price]]";
  object->textVariant = 1;
  // The rich-text escaping would put a backslash before a brace, so a bare one in the result shows
  // that the formatted amount skipped that step.
  object->currencySymbol = "{";
  ASSERT_EQ(object->OpenDatabaseSource(-1), 0);
  object->EvaluateDatabaseField(1, 1);
  // The amount reads as "12.50" on the native road and "12.5" on the other; the comparison below
  // holds on both only because the formatter gives one text for the two.
  const std::string currency = FormatCurrencyText(*object, "12.50");
  // Had the formatter dropped the symbol, the comparison would still pass and show nothing about
  // escaping.
  ASSERT_NE(currency.find('{'), std::string::npos);
  EXPECT_EQ(object->GetEvaluatedText(), "R" + currency);
  // The published value comes from plainText by a second replacement, and so needs its own check.
  EXPECT_EQ(view.variables["Out"], "R" + currency);
}

// A table and fields named in letters beyond Windows-1252 are found by their names, in rich text as the rich
// text writes them (\u escapes); the values keep their letters.
TEST_P(DatabaseSource, NamesAndValuesBeyondTheCodePage) {
  // unixODBC passes names to and from a driver without wide functions (the SQLite one) in the C locale's
  // characters: that road keeps to ASCII names.
  const bool odbc = GetParam() == Road::odbc;
  const std::string table = odbc ? "Cities" : "\u5DE5\u4F5C\u8868" "1";
  struct Case {
    const char* name;
    int32_t kind;
    // In the second row the token spells the field name in rich-text escapes: 321 is U+0141, 378
    // is U+017A, and the hexadecimal f3 is the accented o. The token has to be decoded before it
    // can match the name the source gives.
    std::string source;
    std::string printed;
    // Marks a row whose field name is plain ASCII, the only kind that the odbc road runs.
    bool asciiNames = false;
  } cases[] = {
      {"plain field text, a name in another case", kindBarcode, "[[miasto]] / [[\u0141\u00F3d\u017A]]",
       "Rynek G\u0142\u00F3wny / Gda\u0144sk"},
      // The values go into the rich text as the letters they are: the rich text is the program's text.
      {"rich text token in escapes", kindText, "{\\rtf1\\ansi [[\\u321?\\'f3d\\u378?]]\\par}",
       "{\\rtf1\\ansi Gda\u0144sk\\par}"},
      {"rich text token split by formatting, in another case", kindText,
       "{\\rtf1\\ansi [[\\b MIASTO\\b0 ]]\\par}", "{\\rtf1\\ansi Rynek G\u0142\u00F3wny\\par}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (odbc && !c.asciiNames) continue;
    // The view is shared by the cases, so a failure left from one would trip the assertion in the
    // next.
    view.dataSourceFailures.clear();
    auto object = MakeObject(table, c.source);
    object->kind = c.kind;
    object->text = object->plainText = c.source;
    ASSERT_EQ(object->OpenDatabaseSource(-1), 0);
    // OpenDatabaseSource returns 0 even when a field is missing; only this list tells. Stopping
    // here shows the reported line in place of a puzzling difference in the printed text.
    ASSERT_TRUE(view.dataSourceFailures.empty()) << view.dataSourceFailures.front();
    object->EvaluateDatabaseField(1, 1);
    EXPECT_EQ(object->GetEvaluatedText(), c.printed);
  }
}

TEST_P(DatabaseSource, QueriesOfTheRecordSelectionAndTheJob) {
  struct Case {
    const char* name;
    int32_t customFlag;
    const char* customSql;
    int32_t jobFlag;
    const char* jobSql;
    // The selection 3, 1, 2 applies to whatever records opened. The custom query yields ids 7, 8,
    // 9, printed as 9, 7, 8 and then 9 again. The job query yields two records, so the first label
    // asks for a third that is not there and prints its token.
    Ids printed;
    // A query that does not open falls back on the whole table. After a custom query the selection
    // is dropped too, so the ids run 1, 2, 3; after a job query only the query is cleared, and the
    // selection still gives 3, 1, 2.
    bool selectionReset, jobCleared;
  } cases[] = {
      {"custom query", 1, "SELECT * FROM Nine WHERE id > 6 ORDER BY id", 0, "", {"9", "7", "8", "9"}, false, false},
      {"failing custom query", 1, "SELECT * FROM NoSuch", 0, "", {"1", "2", "3"}, true, false},
      {"empty custom query", 1, "", 0, "", {"1", "2"}, true, false},
      {"custom query that writes", 1, "DELETE FROM Nine", 0, "", {"1", "2"}, true, false},
      {"job query", 0, "", 1, "SELECT * FROM Nine WHERE id <= 2", {"[[id]]", "1", "2"}, false, false},
      {"job query that deletes", 0, "", 1, "DELETE FROM Nine", {"3", "1", "2"}, false, true},
      {"two statements", 0, "", 1, "SELECT * FROM Nine; DELETE FROM Nine", {"3", "1"}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view = FakeLabelViewServices{};
    view.customQueryFlag = c.customFlag;
    view.customQuerySql = c.customSql;
    view.jobQueryFlag = c.jobFlag;
    view.jobQuerySql = c.jobSql;
    // A selection of records 3, 1, 2 of whatever opened, which the reset must clear along with the query.
    view.selectedRecordsFlag = 1;
    view.selectedRecords = {0, 3, 1, 2};
    auto object = MakeObject("Nine");
    ASSERT_EQ(object->OpenDatabaseSource(-1), 0);
    EXPECT_EQ(PrintLabels(*object, static_cast<int>(c.printed.size())).printed, c.printed);
    EXPECT_EQ(view.selectionResets, c.selectionReset ? 1 : 0);
    EXPECT_EQ(view.customQueryFlag, c.selectionReset ? 0 : c.customFlag);
    EXPECT_EQ(view.jobQueryFlag, c.jobCleared ? 0 : c.jobFlag);
    if (c.jobCleared) {
      EXPECT_EQ(view.jobQuerySql, "");
    }
    object->CloseDatabaseSource();
  }
  // The statements that delete were refused and not merely hidden by the fallback: all nine rows
  // are still in the file.
  EXPECT_EQ(CountRows(path, "Nine"), 9);
  EXPECT_TRUE(messages.shown.empty());
}

// The query names another field of the label: each label asks it again with that label's value.
TEST_P(DatabaseSource, FlaggedQueryPerLabel) {
  // The table name is empty because with recordSource 1 the records come from sqlText.
  auto object = MakeObject("", "<[[name]]>");
  object->connection.recordSource = 1;
  object->connection.sqlText = "SELECT * FROM Nine WHERE code = [[Key]] ORDER BY id";
  object->databaseOption = 1;
  ASSERT_EQ(object->OpenDatabaseSource(-1), 0);
  // The names are loaded at opening, from the statement with its variables blanked, before a label
  // has given Key a value. They are needed later: only a token whose name is in this list is
  // replaced, by a value or by the space.
  EXPECT_EQ(object->connection.fieldNames, (std::vector<std::string>{"id", "code", "name"}));

  struct Case {
    // The value travels beside the statement in query.values, so the quotes and the OR inside the
    // fourth key are mere data and match no code. A key wrapped in quotes, as the third, finds the
    // same row as the bare one.
    const char* key;
    const char* printed;
  } cases[] = {{"c3", "<N3>"}, {"c7", "<N7>"}, {"'c5'", "<N5>"}, {"x' OR '1'='1", "< >"}, {"", "< >"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Assigning the whole map also removes the Out of the case before, which the check after pass
    // 0 relies on.
    view.variables = {{"Key", c.key}};
    // Pass 0 reads nothing for it.
    object->EvaluateDatabaseField(1, 1);
    // The value a barcode starts from; pass 0 leaves it alone for a flagged object.
    EXPECT_EQ(object->GetEvaluatedText(), "0");
    EXPECT_EQ(view.variables.count("Out"), 0u);
    object->EvaluateFlaggedDatabaseField();
    EXPECT_EQ(object->GetEvaluatedText(), c.printed);
    EXPECT_EQ(view.variables["Out"], c.printed);
  }

  // A text object gets a space for each token when its query finds nothing.
  object->kind = kindText;
  // The bodies start with different letters to tell their uses apart: the printed text comes from
  // text, the published value from plainText.
  object->text = "T[[name]]|[[code]]";
  object->plainText = "P[[name]]";
  view.variables = {{"Key", "c2"}};
  object->EvaluateFlaggedDatabaseField();
  EXPECT_EQ(object->GetEvaluatedText(), "TN2|c2");
  EXPECT_EQ(view.variables["Out"], "PN2");
  view.variables = {{"Key", "none"}};
  object->EvaluateFlaggedDatabaseField();
  EXPECT_EQ(object->GetEvaluatedText(), "T | ");
  EXPECT_EQ(view.variables["Out"], "P ");

  // Substitution must work on a copy. If it wrote into the stored statement, the variable would be
  // gone after the first label and the later ones would repeat its query.
  EXPECT_EQ(object->connection.sqlText, "SELECT * FROM Nine WHERE code = [[Key]] ORDER BY id");

  // Objects that are not flagged have no pass 2.
  auto plain = MakeObject("Nine");
  // A preset value shows that pass 2 returns before it stores anything, so what pass 0 evaluated
  // survives.
  plain->evalText = "kept";
  EXPECT_EQ(plain->EvaluateFlaggedDatabaseField(), 0);
  EXPECT_EQ(plain->GetEvaluatedText(), "kept");
  EXPECT_EQ(CountRows(path, "Nine"), 9);
}

// A plain text form keeps the Unicode value of its fields beside the escaped narrow one; international text
// takes only the Unicode value and publishes nothing.
TEST_P(DatabaseSource, UnicodeValuesOfTextObjects) {
  struct Case {
    const char* name;
    int32_t international;
    std::string printed;
    std::u16string wide;
    std::string published;
  } cases[] = {
      {"Unicode database values", 0, "\\u233?-\\u937?", u"\u00e9-\u03a9", "\\u233?-\\u937?"},
      {"international text", 1, "[[accent]]-[[omega]]", u"\u00e9-\u03a9", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.variables.clear();
    auto object = MakeObject("Vals");
    object->kind = kindText;
    // In the rich form the wide text would keep its tokens, as the wide replacement is made for
    // plain forms and international text only.
    object->textFitMode = 2;  // circular: a plain text form
    object->plainText = "[[accent]]-[[omega]]";
    object->unicodeValues = c.international ? 0 : 1;
    object->textKindOption = c.international;
    object->encoding = c.international ? 7 : 0;
    ASSERT_EQ(object->OpenDatabaseSource(-1), 0);
    object->EvaluateDatabaseField(1, 1);
    // For international text only the wide value is replaced, so the narrow one still shows the
    // tokens.
    EXPECT_EQ(object->GetEvaluatedText(), c.printed);
    EXPECT_EQ(object->GetEvaluatedTextW(), c.wide);
    // Counting first avoids the subscript on an absent key, which would insert an empty entry and
    // hide that nothing was published.
    EXPECT_EQ(view.variables.count("Out") ? view.variables["Out"] : "-", c.published);
  }
}

// A field that an object takes from its records and they lack fails the job with one line naming it; the fields
// they have, in any case, do not.
TEST_P(DatabaseSource, AFieldTheRecordsLackIsNamed) {
  struct Case {
    const char* name;
    int32_t kind;
    int32_t singleField;
    const char* source;  // field name, field text or text body
    int32_t query;
    // Part of the expected line, which is enough to tell whether it names the table, the query or
    // the field.
    const char* missing;  // nullptr: no failure
  } cases[] = {
      {"text token", kindText, 0, "A[[name]]B[[nosuch]]C", 0, "The table \"Vals\" of the data source"},
      {"field text token", kindBarcode, 0, "[[nosuch]]", 0, "has no field \"nosuch\"."},
      {"one field", kindBarcode, 1, "nosuch", 0, "has no field \"nosuch\"."},
      {"a query's field", kindText, 0, "[[name]][[price]]", 1, "The query of the data source"},
      {"every field there, in any case", kindText, 0, "[[NAME]] [[price]] [[empty]]", 0, nullptr},
      {"one field there", kindImage, 1, "Name", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.dataSourceFailures.clear();
    auto object = MakeObject("Vals");
    object->kind = c.kind;
    object->connection.fieldTextInUse = c.singleField ? 0 : 1;
    (c.singleField ? object->connection.fieldName : object->connection.fieldText) = c.source;
    object->text = object->plainText = c.source;
    if (c.query) {
      object->connection.recordSource = 1;
      // The price column exists in Vals but not in what this statement returns, so the row shows
      // that the check looks at the opened records and not at the table.
      object->connection.sqlText = "SELECT name FROM Vals";
    }
    // A missing field does not change the result; the failure reaches the job only through the
    // view.
    ASSERT_EQ(object->OpenDatabaseSource(-1), 0);
    if (!c.missing) {
      EXPECT_TRUE(view.dataSourceFailures.empty()) << view.dataSourceFailures.front();
      continue;
    }
    ASSERT_EQ(view.dataSourceFailures.size(), 1u);
    EXPECT_NE(view.dataSourceFailures[0].find(c.missing), std::string::npos) << view.dataSourceFailures[0];
    EXPECT_EQ(view.dataSourceFailures[0].find('\n'), std::string::npos);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// A value's line ends break its lines in rich text, on the Unicode road too; its words are not run together.
TEST_P(DatabaseSource, LineEndsOfAValueBreakTheRichText) {
  testing::ExecSql(path, "CREATE TABLE Notes (note VARCHAR(40)); INSERT INTO Notes VALUES ('Let us' || char(13, 10) || "
                         "'select' || char(10) || 'it');");
  struct Case {
    int32_t unicode;
    const char* printed;
  } cases[] = {
      {0, "<Let us \\par select \\par it>"},
      {1, "<\\u76?\\u101?\\u116?\\u32?\\u117?\\u115? \\par \\u115?\\u101?\\u108?\\u101?\\u99?\\u116? \\par "
          "\\u105?\\u116?>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unicode);
    auto object = MakeObject("Notes");
    object->kind = kindText;
    object->text = object->plainText = "<[[note]]>";
    object->unicodeValues = c.unicode;
    ASSERT_EQ(object->OpenDatabaseSource(-1), 0);
    object->EvaluateDatabaseField(1, 1);
    EXPECT_EQ(object->GetEvaluatedText(), c.printed);
  }
}

// A currency field in a plain text form's Unicode value reads as it does in narrow text.
TEST_P(DatabaseSource, CurrencyInTheUnicodeValue) {
  auto object = MakeObject("Vals");
  object->kind = kindText;
  object->textFitMode = 2;  // circular: a plain text form
  object->plainText = "[[price]]/[[name]]";
  // Has the wide text filled from plainText. Its fields go through the same ReadFieldValue as
  // narrow ones, which is where a currency column gets its two decimals.
  object->unicodeValues = 1;
  ASSERT_EQ(object->OpenDatabaseSource(-1), 0);
  object->EvaluateDatabaseField(1, 1);
  EXPECT_EQ(object->GetEvaluatedTextW(), GetParam() == Road::native ? u"12.50/Widget" : u"12.5/Widget");
}

// The job's own road: attaching opens the source, passes 0 and 2 of every label, detaching closes it.
TEST_P(DatabaseSource, ThroughTheJobPasses) {
  CLabelObject key;
  key.kind = kindText;
  key.fieldName = "Key";
  auto flagged = MakeObject("", "[[name]]");
  flagged->connection.recordSource = 1;
  flagged->connection.sqlText = "SELECT name FROM Nine WHERE code = [[Key]]";
  flagged->databaseOption = 1;
  auto reader = MakeObject("Five", "[[name]]");
  reader->fieldName = "Reader";
  std::vector<CLabelObject*> label = {&key, flagged.get(), reader.get()};
  // Attaching opens the sources, so reader knows its five records before the first label.
  for (CLabelObject* object : label) object->AttachDataSource(&view);
  EXPECT_EQ(reader->recordCount, 5);

  const char* keys[] = {"c4", "c9", "c1"};
  const char* printed[] = {"N4", "N9", "N1"};
  for (int n = 1; n <= 3; ++n) {
    // A Key left from the label before could otherwise answer the flagged query and hide a pass
    // that failed to publish.
    view.variables.clear();
    key.plainText = keys[n - 1];
    // Pass 0 runs over all objects before pass 2 starts, so Key is published before the flagged
    // query needs it, wherever the two stand in the list. On label 2 Key is c9, flagged prints N9
    // and reader prints F2.
    for (int pass : {0, 2})
      for (CLabelObject* object : label) object->EvaluateForLabel(n, n, pass);
    EXPECT_EQ(flagged->GetEvaluatedText(), printed[n - 1]);
    EXPECT_EQ(reader->GetEvaluatedText(), "F" + std::to_string(n));
    EXPECT_EQ(view.variables["Reader"], "F" + std::to_string(n));
  }
  for (CLabelObject* object : label) object->DetachDataSource(0);
  EXPECT_EQ(reader->recordCount, 0);
  EXPECT_FALSE(reader->database->IsOpen());
  EXPECT_FALSE(flagged->database->IsOpen());
  EXPECT_TRUE(messages.shown.empty());
}

// The object's own statement: a query that only reads gives the records; one that writes opens nothing, and a
// flagged one that writes prints the rich-text body.
TEST_P(DatabaseSource, StoredStatementsOnlyRead) {
  struct Case {
    const char* sql;
    int32_t flagged;
    Ids printed;
  } cases[] = {
      {"SELECT * FROM Nine WHERE id > 7 ORDER BY id", 0, {"8", "9", "8"}},
      {"DELETE FROM Nine", 0, {"[[id]]", "[[id]]"}},
      {"SELECT * FROM Nine; DELETE FROM Nine", 0, {"[[id]]"}},
      {"DELETE FROM Nine WHERE code = [[Key]]", 1, {"body", "body"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    auto object = MakeObject("");
    object->connection.recordSource = 1;
    object->connection.sqlText = c.sql;
    object->databaseOption = c.flagged;
    // Pass 2 starts from this text whatever the object's kind, so it is what remains when the
    // query does not open.
    object->text = "body";
    view.variables = {{"Key", "c1"}};
    // The result is 0 whether or not the statement opened; it reports settings that are missing,
    // not statements that fail.
    ASSERT_EQ(object->OpenDatabaseSource(-1), 0);
    Ids printed;
    for (int n = 1; n <= static_cast<int>(c.printed.size()); ++n) {
      if (c.flagged) {
        object->EvaluateFlaggedDatabaseField();
      } else {
        object->EvaluateDatabaseField(n, n);
      }
      printed.push_back(object->GetEvaluatedText());
    }
    EXPECT_EQ(printed, c.printed);
  }
  EXPECT_EQ(CountRows(path, "Nine"), 9);
}

// The space in the table name means that the open works only if the name is quoted in the
// statement.
TEST_P(DatabaseSource, TableNamesAreQuotedAndClosingEndsTheRecords) {
  auto object = MakeObject("Odd Name");
  ASSERT_EQ(object->OpenDatabaseSource(-1), 0);
  EXPECT_EQ(object->recordCount, 1);
  object->EvaluateDatabaseField(1, 1);
  EXPECT_EQ(object->GetEvaluatedText(), "42");
  EXPECT_EQ(object->CloseDatabaseSource(), 0);
  EXPECT_EQ(object->recordCount, 0);
  EXPECT_FALSE(object->database->IsOpen());
  // Evaluating after the close is allowed: with no open recordset the label keeps its field text.
  object->EvaluateDatabaseField(1, 1);
  EXPECT_EQ(object->GetEvaluatedText(), "[[id]]");
  EXPECT_TRUE(messages.shown.empty());
}

// Runs each TEST_P once for each road and ends its name in Sqlite or UnixOdbc.
INSTANTIATE_TEST_SUITE_P(Roads, DatabaseSource, ::testing::Values(Road::native, Road::odbc),
                         [](const auto& info) { return info.param == Road::native ? "Sqlite" : "UnixOdbc"; });

TEST(DatabaseSourceSettings, MissingSettingsAndFailedConnections) {
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};
  testing::TempFolder folder;
  testing::ExecSql(folder / "a.db", "CREATE TABLE T (id INTEGER);");
  struct Case {
    const char* name;
    std::string connect;
    int32_t recordSource;
    const char* table;
    const char* sql;
    // 1 when a setting is missing, 0 once a connection has been tried, even if it failed. The rows
    // without a table or statement connect first and then return 1 without a message.
    int32_t result;
    size_t messages;
  } cases[] = {
      {"no connection string", "", 0, "T", "", 1, 1},
      {"no table", "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + (folder / "a.db") + ";", 0, "", "", 1, 0},
      {"no statement", "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + (folder / "a.db") + ";", 1, "", "", 1, 0},
      {"no such file", "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + (folder / "none/x.mdb") + ";", 0, "T", "", 0,
       1},
      {"no such data source", "DSN=NoSuchSourceHere;", 0, "T", "", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    // No view is set, so failures appear as messages here and not as lines for a job.
    CLabelObject object;
    object.kind = kindBarcode;
    object.dataSource = sourceDatabase;
    object.connection.connectionString = c.connect;
    object.connection.userId = "clerk";
    // Set so that the check on the shown texts can prove that a failed login does not repeat the
    // password.
    object.connection.userPassword = "s3cret-Pw";
    object.connection.recordSource = c.recordSource;
    object.connection.tableName = c.table;
    object.connection.sqlText = c.sql;
    object.connection.fieldText = "[[id]]";
    EXPECT_EQ(object.OpenDatabaseSource(-1), c.result);
    // An ASSERT, because the checks below read the first message.
    ASSERT_EQ(messages.shown.size(), c.messages);
    for (const auto& shown : messages.shown) EXPECT_EQ(shown.text.find("s3cret-Pw"), std::string::npos) << shown.text;
    if (c.connect.empty()) {
      EXPECT_EQ(messages.shown[0].text, kUndefined);
      EXPECT_EQ(messages.shown[0].title, "Note");
      EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
    }
    // Nothing open: the source text prints unreplaced.
    object.EvaluateDatabaseField(1, 1);
    EXPECT_EQ(object.GetEvaluatedText(), "[[id]]");
  }
}

// A job reading fields from a source that was never set prints nothing and says which field; one that reads
// no field from it goes on after the note.
TEST(DatabaseSourceSettings, AJobWithoutTheSourceOfItsFieldsFails) {
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};
  for (const char* fieldText : {"(01)[[GTIN]]", "no fields"}) {
    SCOPED_TRACE(fieldText);
    messages.shown.clear();
    FakeLabelViewServices job;
    CLabelObject object;
    object.kind = kindBarcode;
    object.dataSource = sourceDatabase;
    object.connection.fieldTextInUse = 1;
    object.connection.fieldText = fieldText;
    object.printView = &job;
    object.OpenDatabaseSource(-1);
    const bool fields = std::string(fieldText) != "no fields";
    // With a bound field the view gets the one line and no message appears; without one it is the
    // reverse. The open returns 1 in both cases, so the result is not checked.
    EXPECT_EQ(job.dataSourceFailures,
              fields ? std::vector<std::string>{"No data source is set to read the field \"GTIN\" from (Database "
                                                "Settings chooses one)."}
                     : std::vector<std::string>{});
    EXPECT_EQ(messages.shown.size(), fields ? 0u : 1u);
  }
}

// Lines about a label point at its record, numbered from 1, or at the label when it takes no record.
TEST(DatabaseSourceSettings, ALineNamesTheRecordFromOneOrElseTheLabel) {
  CLabelObject object;
  EXPECT_EQ(RecordOrLabelLine(object, 1, 3), "Label 3") << "no source read";
  // A count set by hand is enough, since the position is pure arithmetic: with no view, copy group
  // 7 gives (7 - 1) % 5 + 1 = 2.
  object.recordCount = 5;
  EXPECT_EQ(RecordOrLabelLine(object, 7, 7), "Record 2");
  EXPECT_EQ(RecordOrLabelLine(object, 1, 1), "Record 1");
  EXPECT_EQ(RecordOrLabelLine(0, 4), "Label 4");
}

TEST(DatabaseSourceSettings, SelectedRecordOfTheList) {
  FakeLabelViewServices view;
  CLabelObject object;
  EXPECT_EQ(object.GetSelectedRecord(2), 2);  // no view
  object.printView = &view;
  view.selectedRecords = {};
  EXPECT_EQ(object.GetSelectedRecord(1), 1);
  view.selectedRecords = {0, 7, 3};
  // Indexes 0 to 2 read the list, placeholder included. Those outside it, 3, 9 and -1, come back
  // unchanged, so the result 3 for index 3 is not the list's last element.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 7}, {2, 3}, {3, 3}, {9, 9}, {-1, -1}};
  for (auto [index, record] : cases) EXPECT_EQ(object.GetSelectedRecord(index), record) << index;
}

}  // namespace
}  // namespace zt
