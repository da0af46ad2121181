// Searching, filtering, sorting and whole-recordset reads over a real SQLite file; commands and parameters.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/core/user_messages.h"
#include "platform/database/ado_command.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// The records are opened in id order, so position n holds id n, and the tests use the two
// interchangeably. The data covers mixed case, a NULL note, a quote inside text and two rows with
// qty 2, where order and direction matter.
class RecordSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder / "stock.db";
    testing::ExecSql(path,
           "CREATE TABLE items (id INTEGER, name TEXT, qty INTEGER, note TEXT, data BLOB);"
           "INSERT INTO items VALUES (1, 'Widget', 5, 'round', x'00010203');"
           "INSERT INTO items VALUES (2, 'gadget', 2, NULL, NULL);"
           "INSERT INTO items VALUES (3, 'Wrench', 9, 'it''s long', NULL);"
           "INSERT INTO items VALUES (4, 'bolt', 2, 'small', NULL);");
    ASSERT_TRUE(db.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path));
    records = CAdoRecordset(&db);
    ASSERT_TRUE(records.Open("SELECT * FROM items ORDER BY id", 1));
  }

  // Gives -1 when the id can't be read, a value no row has.
  long Id() {
    long id = -1;
    records.GetFieldLong("id", id);
    return id;
  }
  // Walks all shown records in order and leaves the recordset at EOF, so a test that needs a
  // position must set it again.
  std::vector<long> Ids() {
    std::vector<long> ids;
    for (records.MoveFirst(); !records.IsEof(); records.MoveNext()) ids.push_back(Id());
    return ids;
  }

  testing::TempFolder folder;
  std::string path;
  CAdoDatabase db;
  CAdoRecordset records;
  CRecordingMessages messages;
  ScopedUserMessages scoped{messages};
};

struct FindCase {
  const char* criteria;
  int direction;
  long startPosition;  // 1-based
  bool found;
  long id;  // of the current record when found
};

// The starting record counts as a candidate, in both directions. Text compares without regard to
// case, * is the wildcard of LIKE, and = NULL matches a NULL, unlike in plain SQL. For "note <>
// NULL AND qty < 5", Widget fails on qty 5, gadget on its note and Wrench on qty 9, which leaves
// id 4.
TEST_F(RecordSearch, Find) {
  const FindCase cases[] = {
      {"name = 'GADGET'", 1, 1, true, 2},
      {"qty = 2", 1, 3, true, 4},
      {"qty = 2", -1, 3, true, 2},
      {"qty > 2", -1, 4, true, 3},
      {"name LIKE 'w*'", 1, 2, true, 3},
      {"[note] = NULL", 1, 1, true, 2},
      {"note <> NULL AND qty < 5", 1, 1, true, 4},
      {"note = 'it''s long'", 1, 1, true, 3},
      {"name = 'none'", 1, 1, false, 0},
      {"id = 1", -1, 4, true, 1},
      {"id = 4", -1, 3, false, 0},
  };
  for (const FindCase& c : cases) {
    records.SetAbsolutePosition(c.startPosition);
    EXPECT_EQ(records.Find(c.criteria, c.direction), c.found) << c.criteria;
    if (c.found) {
      EXPECT_EQ(Id(), c.id) << c.criteria;
    } else {
      // A failed search runs off the end it was heading for.
      EXPECT_TRUE(c.direction == 1 ? records.IsEof() : records.IsBof()) << c.criteria;
    }
  }
}

TEST_F(RecordSearch, FindFirstAndNextKeepTheirDirection) {
  // The matches are ids 1, 2 and 4; each FindNext starts one past the last, and the fourth search
  // ends at EOF.
  EXPECT_TRUE(records.FindFirst("qty <= 5"));
  EXPECT_EQ(Id(), 1);
  EXPECT_TRUE(records.FindNext());
  EXPECT_EQ(Id(), 2);
  EXPECT_TRUE(records.FindNext());
  EXPECT_EQ(Id(), 4);
  EXPECT_FALSE(records.FindNext());
  EXPECT_TRUE(records.IsEof());

  records.SetAbsolutePosition(4);
  // Backward from id 4 finds id 4 itself; FindNext keeps the direction and starts one before it,
  // which gives id 2.
  EXPECT_TRUE(records.Find("qty = 2", -1));
  EXPECT_TRUE(records.FindNext());
  EXPECT_EQ(Id(), 2);

  // a direction that is neither forward nor backward searches nothing and turns forward again
  records.SetAbsolutePosition(3);
  EXPECT_FALSE(records.Find("qty = 2", 0));
  EXPECT_EQ(Id(), 3);
  records.SetAbsolutePosition(1);
  // the search goes on after the record last found (id 2), wherever the current record is
  EXPECT_TRUE(records.FindNext());
  EXPECT_EQ(Id(), 4);
  // The place remembered by a search is not a saved bookmark, so there is nothing to return to.
  EXPECT_FALSE(records.SetBookmark());
}

// Unlike SetFilter and SetSort, which report and return false, Find throws and shows no message.
TEST_F(RecordSearch, FindLetsABadCriteriaReachTheCaller) {
  EXPECT_THROW(records.Find("nosuch = 1"), CComError);
  EXPECT_THROW(records.Find("qty = 1; DROP TABLE items"), CComError);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecordSearch, FilterAndSort) {
  ASSERT_TRUE(records.SetFilter("name LIKE 'W*' OR qty = 2"));
  EXPECT_EQ(Ids(), (std::vector<long>{1, 2, 3, 4}));
  ASSERT_TRUE(records.SetFilter("note = NULL OR note = 'small'"));
  EXPECT_EQ(Ids(), (std::vector<long>{2, 4}));
  EXPECT_EQ(records.GetRecordCount(), 2u);
  // Sorting keeps the filter: ids 2 and 4 tie on qty, and name descending puts gadget before bolt.
  ASSERT_TRUE(records.SetSort("qty, name DESC"));
  EXPECT_EQ(Ids(), (std::vector<long>{2, 4}));
  ASSERT_TRUE(records.SetFilter(""));
  EXPECT_EQ(Ids(), (std::vector<long>{1, 2, 3, 4}));
  // By qty 9, then 5, then the two rows with 2 by name, bolt before gadget: ids 3, 1, 4, 2.
  ASSERT_TRUE(records.SetSort("qty DESC, [name]"));
  EXPECT_EQ(Ids(), (std::vector<long>{3, 1, 4, 2}));
  // The filter starts from the rows as read, so the sort is gone and id 2 comes before id 4.
  ASSERT_TRUE(records.SetFilter("qty = 2"));
  EXPECT_EQ(Ids(), (std::vector<long>{2, 4}));
  EXPECT_TRUE(messages.shown.empty());

  // a value is a value: quotes in it do not widen the filter
  ASSERT_TRUE(records.SetFilter("name = 'x'' OR ''1''=''1'"));
  EXPECT_EQ(records.GetRecordCount(), 0u);
}

TEST_F(RecordSearch, BadFilterIsReportedAndChangesNothing) {
  EXPECT_FALSE(records.SetFilter("qty = 2; DELETE FROM items"));
  EXPECT_FALSE(records.SetSort("missing DESC"));
  ASSERT_EQ(messages.shown.size(), 2u);
  // Searching with rfind from position 0 checks how the text begins. The recordset shows its code
  // as a signed decimal number, while a command shows it in hexadecimal.
  EXPECT_EQ(messages.shown[0].text.rfind("DataBase Error\n\nCode =-2146825287\n", 0), 0u) << messages.shown[0].text;
  EXPECT_EQ(Ids(), (std::vector<long>{1, 2, 3, 4}));
  // A second recordset counts the rows in the file, since the ids above come from rows already
  // read.
  CAdoRecordset check(&db);
  ASSERT_TRUE(check.Open("SELECT COUNT(*) FROM items", 1));
  long count = 0;
  check.GetFieldLong(0, count);
  EXPECT_EQ(count, 4);
}

// Both show the same four records, but moving one leaves the other on its first.
TEST_F(RecordSearch, CloneMovesOnItsOwn) {
  CAdoRecordset copy;
  ASSERT_TRUE(records.Clone(copy));
  records.SetAbsolutePosition(3);
  EXPECT_EQ(copy.GetRecordCount(), 4u);
  long id = 0;
  copy.GetFieldLong("id", id);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(Id(), 3);
}

// The value 2 bound at the first open is used again: the new row 5 has qty 2 and raises the count
// from 2 to 3, while row 6 with qty 7 stays out.
TEST_F(RecordSearch, RequeryReadsChangesAndKeepsTheBoundValues) {
  CAdoRecordset some(&db);
  ASSERT_TRUE(some.Open("SELECT id FROM items WHERE qty = ?", 1, {"2"}));
  EXPECT_EQ(some.GetRecordCount(), 2u);
  testing::ExecSql(path,
         "INSERT INTO items VALUES (5, 'nut', 2, NULL, NULL); INSERT INTO items VALUES (6, 'pin', 7, NULL, NULL);");
  ASSERT_TRUE(some.Requery());
  EXPECT_EQ(some.GetRecordCount(), 3u);
  CAdoRecordset closed;
  EXPECT_TRUE(closed.Requery());
}

TEST_F(RecordSearch, GetStringFromTheCurrentRecord) {
  CAdoRecordset two(&db);
  ASSERT_TRUE(two.Open("SELECT id, name, note FROM items WHERE id < 3 ORDER BY id", 1));
  // Empty delimiters stand for tab and carriage return, and 0 for all rows. The NULL note of
  // gadget leaves nothing between its tab and the end of the row.
  EXPECT_EQ(two.GetString("", "", 0), "1\tWidget\tround\r2\tgadget\t\r");
  EXPECT_TRUE(two.IsEof());
  two.MoveFirst();
  EXPECT_EQ(two.GetString(";", "\n", 1), "1;Widget;round\n");
  // The call before ended on the second record, so only one row is left although five are asked
  // for.
  EXPECT_EQ(two.GetString(";", "\n", 5), "2;gadget;\n");
}

TEST_F(RecordSearch, ChunksGiveWholeValues) {
  std::string text;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(records.GetChunk("note", text));
  EXPECT_EQ(text, "round");
  ASSERT_TRUE(records.GetChunk(4, bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 2, 3}));
  // On gadget the NULL note succeeds with empty text, while a missing field fails.
  records.MoveNext();
  ASSERT_TRUE(records.GetChunk("note", text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(records.GetChunk("missing", text));
}

// The second value holds quotes and an OR, but it is bound as a whole and equals no name, so only
// id 3 matches. The recordset has no database of its own and takes the connection of the command.
TEST_F(RecordSearch, CommandsBindTheirParameters) {
  CAdoCommand query(&db, "SELECT name FROM items WHERE id = ? OR name = ?", adCmdText);
  ASSERT_TRUE(query.AddParameter("id", 3, adParamInput, 4, 3L));
  ASSERT_TRUE(query.AddParameter("name", 200, adParamInput, 0, std::string("bolt' OR '1'='1")));
  CAdoRecordset found;
  ASSERT_TRUE(found.ExecuteCommand(query));
  EXPECT_EQ(found.GetRecordCount(), 1u);
  std::string name;
  found.GetFieldText(0, name);
  EXPECT_EQ(name, "Wrench");

  CAdoCommand table(&db, "items", adCmdTable);
  ASSERT_TRUE(found.ExecuteCommand(table));
  EXPECT_EQ(found.GetRecordCount(), 4u);

  // a statement that changes data does not open as records
  CAdoCommand change(&db, "DELETE FROM items WHERE id = ?", adCmdText);
  change.AddParameter("id", 3, adParamInput, 4, 1L);
  EXPECT_FALSE(found.ExecuteCommand(change));
  EXPECT_EQ(Ids().size(), 4u);
}

TEST_F(RecordSearch, CommandErrorShowsItsCodeInHexadecimal) {
  CAdoCommand procedure(&db, "refresh_stock");
  procedure.AddParameter("days", 3, adParamInput, 4, 7L);
  EXPECT_EQ(procedure.StatementText(), "{call refresh_stock(?)}");
  EXPECT_FALSE(procedure.Execute());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind("DataBase Error\n\nCode =80004005\n", 0), 0u) << messages.shown[0].text;

  messages.shown.clear();
  {
    // While this object lives no message is shown, but the failure still returns false and its
    // code is still stored.
    QuietDatabaseErrors quiet;
    EXPECT_FALSE(procedure.Execute());
    EXPECT_EQ(g_lastDatabaseErrorCode, kHrFail);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// With a declared size of 0 the size comes from the value, 3 for "abc"; a declared 50 stays. The
// declared type decides how the value is held: an int for type 2 becomes VT_I2, and empty text
// becomes NULL.
TEST(AdoParameter, ValuesAndSizes) {
  struct Case {
    const char* what;
    long size;
    uint16_t vt;
  };
  CAdoParameter empty(200, 0, adParamInput, "t");
  ASSERT_TRUE(empty.SetValue(std::string()));
  CAdoParameter text(200, 0, adParamInput, "t");
  ASSERT_TRUE(text.SetValue(std::string("abc")));
  CAdoParameter small(2, 0, adParamInput, "i");
  ASSERT_TRUE(small.SetValue(70000));
  CAdoParameter whole(3, 0, adParamInput, "l");
  ASSERT_TRUE(whole.SetValue(70000L));
  CAdoParameter real(5, 0, adParamInput, "d");
  ASSERT_TRUE(real.SetValue(2.5));
  CAdoParameter sized(200, 50, adParamInput, "s");
  ASSERT_TRUE(sized.SetValue(std::string("abc")));
  const std::pair<const CAdoParameter*, Case> cases[] = {
      {&empty, {"empty text", 0, VT_NULL}}, {&text, {"text", 3, VT_BSTR}}, {&small, {"int", 4, VT_I2}},
      {&whole, {"long", 4, VT_I4}},         {&real, {"double", 8, VT_R8}}, {&sized, {"sized", 50, VT_BSTR}},
  };
  for (const auto& [parameter, c] : cases) {
    EXPECT_EQ(parameter->GetSize(), c.size) << c.what;
    EXPECT_EQ(parameter->Value().vt, c.vt) << c.what;
  }
  int i = 0;
  small.GetValue(i);
  // Type 2 keeps 16 bits, so 70000 comes back as 70000 - 65536 = 4464.
  EXPECT_EQ(i, static_cast<int16_t>(70000));
  long l = 0;
  whole.GetValue(l);
  EXPECT_EQ(l, 70000);
  std::string s;
  EXPECT_TRUE(text.GetValue(s));
  EXPECT_EQ(s, "abc");
  double d = 0;
  // Text that is no number still reads as a double, giving 0 and success, whereas the flag below
  // refuses to be read as text.
  EXPECT_TRUE(text.GetValue(d));
  EXPECT_EQ(d, 0.0);
  CAdoParameter flag(11, 0, adParamInput, "b");
  flag.SetValue(AdoVariant::Int(VT_BOOL, VARIANT_TRUE));
  EXPECT_FALSE(flag.GetValue(s));
}

}  // namespace
}  // namespace zt
