/*
 * Checks that each complete [[name]] in a statement turns into a ? marker with its value handed
 * over separately, in marker order. The first test compares the marked text and the value list
 * directly. The fixture then runs such a query against a small SQLite file, publishing one value,
 * substituting, opening a recordset and collecting ids, so quotes and SQL fragments inside a value
 * are shown to act as data.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "model/fake_label_view_services_testing.h"
#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using Values = std::vector<std::string>;

TEST(FieldReferences, EachReferenceBecomesABoundValue) {
  FakeLabelViewServices view;
  // P has two characters, so its quote stays; L has three, so both quotes go and x is left.
  view.variables = {{"F1", "7"}, {"F2", "Smith"}, {"Q", "'abc'"}, {"P", "'a"}, {"L", "'x'"}, {"Br", "[[F1]]"}};
  const CLabelObject o;
  struct Case {
    std::string sql;
    std::string marked;
    Values values;
  } cases[] = {
      {"SELECT * FROM T WHERE A=[[F1]] AND B=[[F2]]", "SELECT * FROM T WHERE A=? AND B=?", {"7", "Smith"}},
      {"SELECT * FROM T WHERE A=[[Unknown]]", "SELECT * FROM T WHERE A=?", {""}},
      {"WHERE A=[[f1]]", "WHERE A=?", {""}},  // names are case-sensitive
      {"WHERE A=[[Q]]", "WHERE A=?", {"abc"}},
      {"WHERE A=[[P]]", "WHERE A=?", {"'a"}},  // one or two characters are quoted as they are
      {"WHERE A=[[L]]", "WHERE A=?", {"x"}},
      {"WHERE A=[[Br]] AND B=[[F2]]", "WHERE A=? AND B=?", {"[[F1]]", "Smith"}},  // a value is never searched
      {"WHERE A=[[F1]] AND B=[[F2", "WHERE A=? AND B=[[F2", {"7"}},               // unterminated: the rest stays
      {"SELECT 1", "SELECT 1", {}},
  };
  for (const auto& c : cases) {
    const ParameterizedQuery q = o.SubstituteFieldReferences(c.sql, &view);
    EXPECT_EQ(q.sql, c.marked) << c.sql;
    EXPECT_EQ(q.values, c.values) << c.sql;
  }
  // Without a view the reference still yields one empty value, which keeps values and markers
  // equal in number.
  const ParameterizedQuery none = o.SubstituteFieldReferences("A=[[F1]]", nullptr);
  EXPECT_EQ(none.values, Values{""});
}

class BoundQueryOnSqlite : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = folder / "people.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE people (id INTEGER, name TEXT);"
                           "INSERT INTO people VALUES (1, 'Smith'), (2, 'Jones'), (3, 'O''Brien');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The connection string names the Access driver although sqlite3 created the file, so these
    // tests rely on CAdoDatabase opening it as SQLite.
    ASSERT_TRUE(database.Open("Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";"));
  }

  // The ids of the rows the query finds with `name` published under "Who".
  std::vector<long> Ids(const std::string& name) {
    view.SetVariable("Who", name);
    const ParameterizedQuery q =
        object.SubstituteFieldReferences("SELECT id FROM people WHERE name = [[Who]] ORDER BY id", &view);
    CAdoRecordset rs(&database);
    std::vector<long> ids;
    // No row has id -1, so a failed open cannot pass for an empty result.
    if (!rs.Open(q.sql, 1, q.values)) return {-1};
    for (; !rs.IsEof(); rs.MoveNext()) {
      long id = 0;
      rs.GetFieldLong("id", id);
      ids.push_back(id);
    }
    return ids;
  }

  // Members are destroyed in reverse order, so the database goes before the folder holding its
  // file, and scope before the messages it refers to.
  testing::TempFolder folder;
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};
  CAdoDatabase database;
  FakeLabelViewServices view;
  CLabelObject object;
};

TEST_F(BoundQueryOnSqlite, PublishedValuesSelectRowsAndNeverBecomeSql) {
  EXPECT_EQ(Ids("Jones"), std::vector<long>{2});
  EXPECT_EQ(Ids("'Smith'"), std::vector<long>{1});
  EXPECT_EQ(Ids("O'Brien"), std::vector<long>{3});
  // The value starts with x and ends with 1, so no quote is stripped and the whole text is
  // compared with name.
  EXPECT_EQ(Ids("x' OR '1'='1"), std::vector<long>{});
  EXPECT_EQ(Ids("x'; DELETE FROM people; --"), std::vector<long>{});
  EXPECT_EQ(Ids("Smith"), std::vector<long>{1});  // nothing was deleted
}

}  // namespace
}  // namespace zt
