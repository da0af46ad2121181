// Changing records of a real SQLite file through the recordset, read back with SQLite itself.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// One value of the file as SQLite's quote() writes it, read on a connection of its own.
std::string Quoted(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string out = "<error>";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
      out.clear();
      while (sqlite3_step(st) == SQLITE_ROW) {
        if (!out.empty()) out += "|";
        const unsigned char* text = sqlite3_column_text(st, 0);
        out += text ? reinterpret_cast<const char*>(text) : "NULL";
      }
    }
    // The statement must be finalized before the close, because sqlite3_close refuses a connection
    // that still has one. Both calls accept null, which covers a failed prepare or open.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

// Each test starts with records open on the whole items table and standing on Widget, while
// messages collects what would be shown to the user. The members are destroyed in reverse order:
// scoped goes before the messages it refers to, and records before the db it was given a pointer
// to.
class RecordEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder / "stock.db";
    // The tables differ in how a row can be found again: items has an ordinary row id, coded has
    // none and only its primary key, and odd hides the row id behind a text column of the same
    // name holding 'x' twice. The view has no key of its own. The columns of items that get no
    // value here start as NULL, which later tests count on.
    testing::ExecSql(path,
                     "CREATE TABLE items (id INTEGER, name TEXT, qty INTEGER, price CURRENCY, made DATE, "
                     "data BLOB, ok BOOLEAN, weight DOUBLE);"
                     "INSERT INTO items (id, name, qty) VALUES (1, 'Widget', 5), (2, 'Gadget', 2), (3, 'Wrench', 9);"
                     "CREATE VIEW cheap AS SELECT * FROM items WHERE qty < 5;"
                     "CREATE TABLE coded (code TEXT PRIMARY KEY, label TEXT) WITHOUT ROWID;"
                     "INSERT INTO coded VALUES ('A', 'first'), ('B', 'second');"
                     "CREATE TABLE odd (rowid TEXT, name TEXT);"
                     "INSERT INTO odd VALUES ('x', 'one'), ('x', 'two');");
    // The access is chosen before Open, and the tests that change records need it to be
    // read-write.
    db.SetAccess(SourceAccess::kReadWrite);
    ASSERT_TRUE(db.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path));
    records = CAdoRecordset(&db);
    // Mode 2 takes the text as a table name, mode 1 as a statement.
    ASSERT_TRUE(records.Open("items", 2));
  }

  // Reads an expression over the one row with this id straight from the file, so a change that
  // reached only the recordset's memory does not pass.
  std::string Item(int id, const std::string& expression) {
    return Quoted(path, "SELECT " + expression + " FROM items WHERE id = " + std::to_string(id));
  }

  testing::TempFolder folder;
  std::string path;
  CAdoDatabase db;
  CAdoRecordset records;
  CRecordingMessages messages;
  ScopedUserMessages scoped{messages};
};

// Without Edit or AddNew each way of writing a field returns false and shows no message, while
// Update returns true because there is nothing to write. The expression name || qty checks two
// columns in one read.
TEST_F(RecordEdit, FieldWritesWaitForEditOrAddNew) {
  EXPECT_TRUE(records.CanUpdate());
  EXPECT_FALSE(records.SetField("name", std::string("Nothing")));
  EXPECT_FALSE(records.PutField(1, AdoVariant::Text("x")));
  EXPECT_FALSE(records.SetFieldEmpty("qty"));
  const uint8_t bytes[] = {1, 2};
  EXPECT_FALSE(records.AppendChunk("data", bytes, 2));
  EXPECT_TRUE(records.Update());  // nothing pending
  EXPECT_EQ(Item(1, "name || qty"), "Widget5");
  EXPECT_TRUE(messages.shown.empty());
}

// One way of setting a field, the column it touches and the literal SQLite should then hold.
// Because quote() is compared, the storage type counts too: text has quotes around it, numbers
// have none and NULL is bare.
struct SetCase {
  const char* name;
  std::function<bool(CAdoRecordset&)> set;
  const char* column;
  const char* stored;  // quote(column) after Update
};

// The cases run one after another on the same first record, each with its own Edit and Update, so
// they also show that a finished change leaves the recordset ready for the next.
TEST_F(RecordEdit, SetFieldWritesEachKindOfValue) {
  // Where the stored value differs from the one given: an int is cut to 16 bits, so 70000 - 65536
  // = 4464, while a long keeps 70000. A date counts days from 1899-12-30, so 45322.5 is noon on
  // 2024-01-31. A currency counts ten-thousandths, so 12345 is 1.2345. Field numbers start at 0,
  // which makes 1 name and 2 qty.
  const SetCase cases[] = {
      {"text", [](CAdoRecordset& r) { return r.SetField("name", "Hex \u00e9 bolt"); }, "name", "'Hex \xc3\xa9 bolt'"},
      {"empty text is null", [](CAdoRecordset& r) { return r.SetField("name", ""); }, "name", "NULL"},
      {"quote stays text", [](CAdoRecordset& r) { return r.SetField(1, "x'); DROP TABLE items; --"); }, "name",
       "'x''); DROP TABLE items; --'"},
      {"int keeps 16 bits", [](CAdoRecordset& r) { return r.SetField("qty", 70000); }, "qty", "4464"},
      {"long", [](CAdoRecordset& r) { return r.SetField("qty", 70000L); }, "qty", "70000"},
      {"unsigned long", [](CAdoRecordset& r) { return r.SetField("qty", 4000000000UL); }, "qty", "4000000000"},
      {"double", [](CAdoRecordset& r) { return r.SetField("weight", 2.5); }, "weight", "2.5"},
      {"bool", [](CAdoRecordset& r) { return r.SetField("ok", true); }, "ok", "1"},
      {"date", [](CAdoRecordset& r) { return r.SetField("made", DateValue{45322.5}); }, "made",
       "'2024-01-31 12:00:00'"},
      {"currency", [](CAdoRecordset& r) { return r.SetField("price", CurrencyValue{12345}); }, "price", "1.2345"},
      {"variant", [](CAdoRecordset& r) { return r.SetField("qty", AdoVariant::Int(VT_I4, -3)); }, "qty", "-3"},
      {"empty", [](CAdoRecordset& r) { return r.SetFieldEmpty(2); }, "qty", "NULL"},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.name);
    records.MoveFirst();
    ASSERT_TRUE(records.Edit());
    ASSERT_TRUE(c.set(records));
    ASSERT_TRUE(records.Update()) << records.GetLastEditError();
    EXPECT_EQ(Item(1, std::string("quote(") + c.column + ")"), c.stored);
    // the record shows what the file now holds
    AdoVariant shown;
    ASSERT_TRUE(records.GetFieldVariant(c.column, shown));
    EXPECT_EQ(shown.vt == VT_NULL, std::string(c.stored) == "NULL");
  }
  // Still three rows: the text that looks like a DROP statement was stored as a value, and no Edit
  // turned into an insert.
  EXPECT_EQ(Quoted(path, "SELECT count(*) FROM items"), "3");
  EXPECT_TRUE(messages.shown.empty());
}

// Refusing one value does not end the change: Update still succeeds, and price keeps the NULL it
// had from the start because nothing was set for it.
TEST_F(RecordEdit, AnInvalidCurrencyIsRefused) {
  ASSERT_TRUE(records.Edit());
  EXPECT_FALSE(records.SetField("price", CurrencyValue{5, ValueStatus::invalid}));
  ASSERT_TRUE(records.Update());
  EXPECT_EQ(Item(1, "quote(price)"), "NULL");
}

TEST_F(RecordEdit, AddNewEditDeleteAndCancel) {
  ASSERT_TRUE(records.AddNew());
  ASSERT_TRUE(records.SetField("id", 4L));
  ASSERT_TRUE(records.SetField("name", "Washer"));
  ASSERT_TRUE(records.Update()) << records.GetLastEditError();
  EXPECT_EQ(records.GetRecordCount(), 4u);
  std::string name;
  ASSERT_TRUE(records.GetFieldText("name", name));  // the new record is the current one
  EXPECT_EQ(name, "Washer");
  EXPECT_EQ(Item(4, "name"), "Washer");

  // Positions count from 1, so this is Gadget.
  records.SetAbsolutePosition(2);
  ASSERT_TRUE(records.Edit());
  ASSERT_TRUE(records.SetField("name", "Sprocket"));
  records.CancelUpdate();
  // CancelUpdate dropped the pending name, so this Update has nothing to write and returns true;
  // the file still says Gadget.
  EXPECT_TRUE(records.Update());
  EXPECT_EQ(Item(2, "name"), "Gadget");

  // CancelUpdate did not move the recordset, so Gadget is the record deleted. The record after it
  // takes its place as the current one, and the count falls from 4 to 3.
  ASSERT_TRUE(records.Delete());
  EXPECT_EQ(Quoted(path, "SELECT group_concat(id) FROM items"), "1,3,4");
  ASSERT_TRUE(records.GetFieldText("name", name));  // the next one
  EXPECT_EQ(name, "Wrench");
  EXPECT_EQ(records.GetRecordCount(), 3u);

  // an empty new record takes the table's defaults
  ASSERT_TRUE(records.AddNew());
  ASSERT_TRUE(records.Update());
  EXPECT_EQ(Quoted(path, "SELECT count(*) FROM items WHERE id IS NULL"), "1");
  EXPECT_TRUE(messages.shown.empty());
}

// The first chunk of a change replaces the stored value and later ones are added to it. Name and
// number reach the same column, data being field 5 counted from 0. The leading zero byte shows
// that the length given decides, not a terminator.
TEST_F(RecordEdit, ChunksAreAppendedWithinOneChange) {
  const uint8_t first[] = {0, 1, 2}, second[] = {255, 3};
  ASSERT_TRUE(records.Edit());
  ASSERT_TRUE(records.AppendChunk("data", first, 3));
  ASSERT_TRUE(records.AppendChunk(5, second, 2));
  ASSERT_TRUE(records.Update());
  EXPECT_EQ(Item(1, "hex(data)"), "000102FF03");
  std::vector<uint8_t> read;
  ASSERT_TRUE(records.GetChunk("data", read));
  EXPECT_EQ(read, (std::vector<uint8_t>{0, 1, 2, 255, 3}));
  // a later change starts the value again
  ASSERT_TRUE(records.Edit());
  ASSERT_TRUE(records.AppendChunk("data", second, 2));
  ASSERT_TRUE(records.Update());
  EXPECT_EQ(Item(1, "hex(data)"), "FF03");
}

// Sorting and filtering keep a second list of the rows as first read, so Update and Delete have to
// change that list as well as the shown rows. The test would notice if they touched only one of
// them.
TEST_F(RecordEdit, ChangesFollowTheRowThroughFilterAndSort) {
  ASSERT_TRUE(records.SetSort("qty DESC"));
  ASSERT_TRUE(records.Edit());  // Wrench, 9
  ASSERT_TRUE(records.SetField("qty", 1L));
  ASSERT_TRUE(records.Update());
  EXPECT_EQ(Item(3, "qty"), "1");
  // The filter runs over the rows as first read, not the sorted ones. Wrench must already be 1
  // there; with its old 9 the count would be 2.
  ASSERT_TRUE(records.SetFilter("qty > 2"));
  ASSERT_EQ(records.GetRecordCount(), 1u);
  ASSERT_TRUE(records.Edit());  // Widget, 5
  ASSERT_TRUE(records.SetField("qty", 6L));
  ASSERT_TRUE(records.Update());
  ASSERT_TRUE(records.Delete());
  EXPECT_EQ(records.GetRecordCount(), 0u);
  EXPECT_EQ(Quoted(path, "SELECT group_concat(id) FROM items"), "2,3");
  // A blank filter brings back the rows as read, in their first order and not the sorted one.
  // Widget must be gone from them too, which leaves Gadget with 2 and Wrench with 1.
  ASSERT_TRUE(records.SetFilter(""));
  std::vector<std::string> shown;
  for (records.MoveFirst(); !records.IsEof(); records.MoveNext()) {
    std::string text;
    records.GetFieldText("qty", text);
    shown.push_back(text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "1"}));
}

// The row vanishes from the file after the recordset has read it. Edit and SetField still succeed,
// and only Update finds out: it returns false, keeps the text for GetLastEditError and shows it
// once. It does not insert the record anew.
TEST_F(RecordEdit, ARowChangedElsewhereIsReportedNotOverwritten) {
  testing::ExecSql(path, "DELETE FROM items WHERE id = 1");
  ASSERT_TRUE(records.Edit());
  ASSERT_TRUE(records.SetField("name", "Ghost"));
  EXPECT_FALSE(records.Update());
  EXPECT_NE(records.GetLastEditError().find("cannot be found"), std::string::npos);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("cannot be found"), std::string::npos);
  EXPECT_EQ(Quoted(path, "SELECT count(*) FROM items WHERE name = 'Ghost'"), "0");
  EXPECT_FALSE(records.Delete());
}

TEST_F(RecordEdit, AKeyOtherThanTheRowIdFindsTheRow) {
  CAdoRecordset coded(&db);
  ASSERT_TRUE(coded.Open("coded", 2));
  ASSERT_TRUE(coded.CanUpdate());
  // The change replaces the key itself, B with C. Update must look for the old key and Delete
  // afterwards for the new one, so the key held for the record has to follow the change.
  coded.SetAbsolutePosition(2);
  ASSERT_TRUE(coded.Edit());
  ASSERT_TRUE(coded.SetField("code", "C"));
  ASSERT_TRUE(coded.SetField("label", "third"));
  ASSERT_TRUE(coded.Update()) << coded.GetLastEditError();
  ASSERT_TRUE(coded.Delete());
  EXPECT_EQ(Quoted(path, "SELECT group_concat(code || '=' || label) FROM coded"), "A=first");

  // a column named rowid: the row id is still reached under another name
  CAdoRecordset odd(&db);
  ASSERT_TRUE(odd.Open("odd", 2));
  // Both rows hold 'x' in the column called rowid. Looking the row up by that column would change
  // both names, but only the second becomes deux.
  odd.SetAbsolutePosition(2);
  ASSERT_TRUE(odd.Edit());
  ASSERT_TRUE(odd.SetField("name", "deux"));
  ASSERT_TRUE(odd.Update()) << odd.GetLastEditError();
  EXPECT_EQ(Quoted(path, "SELECT group_concat(name) FROM odd"), "one,deux");
}

// Three sources that open well but offer no way to find a row again: a statement, a view and a
// text file.
TEST_F(RecordEdit, RecordsWithoutAKeyRefuseChanges) {
  const std::string text = folder / "parts.csv";
  {
    // The file is closed before the folder is opened as a database, so its text is on disk by
    // then.
    FILE* f = fopen(text.c_str(), "w");
    ASSERT_TRUE(f);
    fputs("Name,Qty\nBolt,4\n", f);
    fclose(f);
  }
  CAdoDatabase files;
  ASSERT_TRUE(files.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.path() +
                         ";Extended Properties=\"text;HDR=Yes;FMT=Delimited\""));
  // The mode goes with the text: 1 for a statement, 2 for a table name. For the text driver
  // parts#csv names the file parts.csv.
  struct Source {
    const char* name;
    CAdoDatabase* database;
    const char* text;
    int mode;
  };
  const Source sources[] = {
      {"a statement", &db, "SELECT * FROM items", 1},
      {"a view", &db, "cheap", 2},
      {"a text file", &files, "parts#csv", 2},
  };
  for (const Source& s : sources) {
    SCOPED_TRACE(s.name);
    messages.shown.clear();
    CAdoRecordset rs(s.database);
    ASSERT_TRUE(rs.Open(s.text, s.mode));
    EXPECT_FALSE(rs.CanUpdate());
    EXPECT_FALSE(rs.Edit());
    EXPECT_FALSE(rs.AddNew());
    EXPECT_FALSE(rs.Delete());
    EXPECT_FALSE(rs.SetField(0, "x"));
    // Edit, AddNew and Delete report one message each; CanUpdate and SetField refuse silently. The
    // list is cleared for each source, so the count covers this one alone.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_NE(messages.shown[0].text.find("cannot be changed"), std::string::npos) << messages.shown[0].text;
  }
  EXPECT_EQ(Quoted(path, "SELECT count(*) FROM items"), "3");
}

}  // namespace
}  // namespace zt
