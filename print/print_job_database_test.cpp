/*
 * Runs the database side of a print job view against small SQLite files: gathering the distinct
 * sources of a label, listing field names, and turning a quantity field into running label totals.
 * The database tests write a table into a temporary folder and reach it through a connection
 * string. They set up the label that the view itself works on, then read the results from return
 * codes, the label's print options and the job state. Messages meant for the user are recorded, so
 * a failing quantity is checked by its code and its text together.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "print/print_job_view.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"
#include "print/print_job_view_testing.h"

namespace zt {
namespace {

// The accessor is const but must hand out a label that can be changed, hence the mutable member.
// Tests and view work on this same object, so what the view writes back can be read from label.
struct JobView : testing::QueueJobView {
  mutable LabelState label;
  LabelState& JobLabel() const override { return label; }
};

std::string Connect(const std::string& path) { return "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";"; }

// A table of items with a quantity as text, one row per given quantity.
std::string MakeItems(const testing::TempFolder& folder, const std::string& name,
                      const std::vector<std::string>& quantities) {
  const std::string path = folder / name;
  // Qty is text so that values such as "12ab" or a number of 23 digits reach the view exactly as
  // given. An empty list leaves the table without rows, which the case "no records" relies on.
  std::string sql = "CREATE TABLE Items (Name TEXT, Qty TEXT);";
  // Rows go in by position, so record k holds quantities[k - 1] and is named item k. The value is
  // pasted between single quotes as it is, so a quantity must not contain one.
  for (size_t i = 0; i < quantities.size(); ++i)
    sql += "INSERT INTO Items VALUES ('item" + std::to_string(i + 1) + "', '" + quantities[i] + "');";
  testing::ExecSql(path, sql);
  return path;
}

std::unique_ptr<CLabelObject> DatabaseObject(const std::string& connect, const std::string& user = "") {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText;
  o->dataSource = sourceDatabase;
  o->connection.connectionString = connect;
  // 0 goes with tableName; the test with a query switches this to 1 and fills sqlText.
  o->connection.recordSource = 0;
  o->connection.tableName = "Items";
  o->connection.userId = user;
  return o;
}

// The result is 1 for a label with a single distinct source and 0 for two. Only the single source
// gets its fields and record count checked; the user name is kept in both cases.
TEST(DatabaseSurvey, ListsEachSourceOnceAndReadsTheFieldsOfASingleOne) {
  testing::TempFolder folder;
  const std::string a = MakeItems(folder, "a.db", {"1", "2", "3"});
  const std::string b = MakeItems(folder, "b.db", {"1"});
  struct Case {
    const char* name;
    std::vector<std::string> connects;  // one object each
    bool grouped;
    int sources, result;
  };
  const Case cases[] = {
      {"two objects on one table", {Connect(a), Connect(a)}, false, 1, 1},
      {"one table under two connection strings", {Connect(a), Connect(b)}, false, 2, 0},
      {"an object in a group", {Connect(a)}, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobView view;
    std::vector<CLabelObject*> objects;
    for (const std::string& connect : c.connects) {
      auto o = DatabaseObject(connect, "reader");
      // The raw pointer is taken before the move. Moving a unique_ptr leaves the object at its
      // address, so the pointer can still be compared after the label or the group owns it.
      objects.push_back(o.get());
      if (c.grouped) {
        auto group = std::make_unique<CLabelObject>();
        group->kind = kindGroup;
        group->children.push_back(std::move(o));
        view.label.objects.push_back(std::move(group));
      } else {
        view.label.objects.push_back(std::move(o));
      }
    }
    // Starts at 1 so that a reset shows: two sources set it to 0, a single one leaves it alone.
    view.label.printOptions.recordSelectionInForce = 1;
    int32_t sources = -1, records = -1;
    CLabelObject* database = nullptr;
    EXPECT_EQ(view.CollectDatabaseSources(&sources, &records, &database), c.result);
    EXPECT_EQ(sources, c.sources);
    // The last object that listed a source.
    EXPECT_EQ(database, objects[size_t(c.sources - 1)]);
    EXPECT_EQ(view.Job().sourceUser, "reader");
    if (c.result == 1) {
      EXPECT_EQ(records, 3);
      EXPECT_EQ(view.Job().fieldNames, (std::vector<std::string>{"Name", "Qty"}));
      EXPECT_EQ(view.Job().currentRecordSource, "Items");
      EXPECT_EQ(view.label.printOptions.recordSelectionInForce, 1);
    } else {
      EXPECT_TRUE(view.Job().fieldNames.empty());
      EXPECT_EQ(view.label.printOptions.recordSelectionInForce, 0);
    }
  }
}

// The query depends on the value of another field, so it is not counted as a source: the count
// goes from -1 to 0. The call also shows that the record and object outputs may be null.
TEST(DatabaseSurvey, AQueryWithFieldVariablesListsNoSourceButRaisesItsFlag) {
  testing::TempFolder folder;
  JobView view;
  auto o = DatabaseObject(Connect(MakeItems(folder, "a.db", {"1"})));
  o->connection.recordSource = 1;
  o->connection.sqlText = "SELECT * FROM Items WHERE Name = '[[Other]]'";
  o->databaseOption = 1;
  view.label.objects.push_back(std::move(o));
  int32_t sources = -1;
  EXPECT_EQ(view.CollectDatabaseSources(&sources, nullptr, nullptr), 0);
  EXPECT_EQ(sources, 0);
  EXPECT_EQ(view.HasFlaggedDatabaseField(), 1);
}

// Keeps each added name in order of arrival, so order and repeats can be compared.
struct NameList : FieldNameList {
  void AddString(const std::string& name) override { names.push_back(name); }
  std::vector<std::string> names;
};

// Groups are walked in place: a group's own name comes first, then those of its children. Empty
// names are left out, while "Price" and "price" both stay because names are not merged. Leaving
// out the group drops its children too.
TEST(FieldNames, TheLabelsNamesInListOrderLeavingOutAnObjectOrAGroupWithItsChildren) {
  JobView view;
  auto named = [](const std::string& name) {
    auto o = std::make_unique<CLabelObject>();
    o->fieldName = name;
    return o;
  };
  view.label.objects.push_back(named("Price"));
  auto group = named("Box");
  group->kind = kindGroup;
  group->children.push_back(named("Weight"));
  group->children.push_back(named(""));
  group->children.push_back(named("Size"));
  CLabelObject* box = group.get();
  CLabelObject* weight = group->children[0].get();
  view.label.objects.push_back(std::move(group));
  view.label.objects.push_back(named("price"));
  const struct {
    const CLabelObject* except;
    std::vector<std::string> names;
  } cases[] = {
      {nullptr, {"Price", "Box", "Weight", "Size", "price"}},
      {weight, {"Price", "Box", "Size", "price"}},
      {box, {"Price", "price"}},
  };
  for (const auto& c : cases) {
    NameList list;
    EXPECT_EQ(view.FillFieldNameCombo(c.except, &list), 0);
    EXPECT_EQ(list.names, c.names);
    // The entry put in beforehand shows that names are appended. If the vector were cleared first,
    // the erase below would remove a real name and the comparison would fail.
    std::vector<std::string> names{"kept"};
    EXPECT_EQ(view.GetFieldNames(c.except, &names), 0);
    names.erase(names.begin());
    EXPECT_EQ(names, c.names);
  }
  EXPECT_EQ(view.FillFieldNameCombo(nullptr, nullptr), 1);
  EXPECT_EQ(view.GetFieldNames(nullptr, nullptr), 1);
  EXPECT_EQ(view.HasLinkedField(), 0);
  // The linked object sits inside the group, so the search has to go down into children.
  weight->dataSource = sourceLinkedField;
  EXPECT_EQ(view.HasLinkedField(), 1);
}

struct QuantityCase {
  const char* name;
  std::vector<std::string> quantities;
  std::vector<int32_t> selected;  // records after the placeholder; empty: all records
  std::vector<int32_t> cumulative;
  // labels is numberOfLabels after the call, which starts at 7: a 7 here means that the failure
  // left it unchanged, while all zeros set it to 1.
  int32_t labels, result;
  bool message;
};

TEST(DatabaseQuantities, CumulativeQuantitiesFromAField) {
  // For "2", "0", "3" the totals run 0, 0+2=2, 2+0=2, 2+3=5, and the last one becomes the label
  // count. "-4" counts as 4 and "12ab" as 12, giving 16. When a sum would pass 2147483647, the
  // totals reached before that record remain.
  const QuantityCase cases[] = {
      {"2, 0, 3", {"2", "0", "3"}, {}, {0, 2, 2, 5}, 5, 0, false},
      {"records 7 and 9", {"1", "1", "1", "1", "1", "1", "7", "1", "9", "1"}, {7, 9}, {0, 7, 16}, 16, 0, false},
      {"signs and letters", {"-4", "12ab"}, {}, {0, 4, 16}, 16, 0, false},
      {"all zero", {"0", "x", "0"}, {}, {0, 0, 0, 0}, 1, 2, true},
      {"more than an int holds", {"2147483647", "1"}, {}, {0, 2147483647}, 7, 2, true},
      {"digits past 64 bits", {"99999999999999999999999"}, {}, {0}, 7, 2, true},
      {"no records", {}, {}, {0}, 7, 3, true},
  };
  for (const QuantityCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder folder;
    CAdoDatabase db;
    ASSERT_TRUE(db.Open(Connect(MakeItems(folder, "q.db", c.quantities))));
    CAdoRecordset records(&db);
    ASSERT_TRUE(records.Open("Items", 2));
    JobView view;
    view.label.printOptions.recordGrouping = 1;
    view.label.printOptions.quantitySource = "Qty";
    view.label.printOptions.numberOfLabels = 7;
    if (!c.selected.empty()) {
      view.Job().specificRecords = 1;
      // Entry 0 is the placeholder and record numbers start at 1. In the case with records 7 and 9
      // the quantities equal the record numbers, so a shift by one would read 1 instead.
      view.Job().selectedRecords = {0};
      for (int32_t r : c.selected) view.Job().selectedRecords.push_back(r);
    }
    CRecordingMessages messages;
    ScopedUserMessages scope(messages);
    EXPECT_EQ(view.ComputeDatabaseQuantities(&records), c.result);
    EXPECT_EQ(view.Job().cumulativeQuantities, c.cumulative);
    EXPECT_EQ(view.label.printOptions.numberOfLabels, c.labels);
    ASSERT_EQ(messages.shown.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(messages.shown[0].style, 0x30u);
    }
    // Two kinds of failure share result 2. Four totals, from three records, mark the all-zero
    // case; a new overflow case must therefore not have exactly four.
    if (c.result == 2 && c.cumulative.size() == 4) {
      EXPECT_EQ(messages.shown[0].text, "Please make the specified field is a valid number");
      EXPECT_EQ(messages.shown[0].title, "All values are zeros");
    } else if (c.result == 2) {
      EXPECT_NE(messages.shown[0].text.find("2147483647"), std::string::npos) << messages.shown[0].text;
    } else if (c.result == 3) {
      EXPECT_EQ(messages.shown[0].text, "The data source has no records to print.");
    }
  }
}

TEST(DatabaseQuantities, NothingChangesWithoutAnOpenRecordsetOrATypedQuantity) {
  testing::TempFolder folder;
  CAdoDatabase db;
  ASSERT_TRUE(db.Open(Connect(MakeItems(folder, "q.db", {"4"}))));
  CAdoRecordset records(&db);
  JobView view;
  view.label.printOptions.numberOfLabels = 7;
  view.label.printOptions.quantitySource = "Qty";
  EXPECT_EQ(view.ComputeDatabaseQuantities(nullptr), 1);
  // The recordset exists but has not been opened yet, which gives the same result as a null one.
  EXPECT_EQ(view.ComputeDatabaseQuantities(&records), 1);
  ASSERT_TRUE(records.Open("Items", 2));
  view.label.printOptions.recordGrouping = 0;
  EXPECT_EQ(view.ComputeDatabaseQuantities(&records), 0);
  EXPECT_EQ(view.label.printOptions.numberOfLabels, 7);
  view.label.printOptions.recordGrouping = 1;
  view.label.printOptions.quantitySource = "<Determine From Database>";
  view.label.printOptions.repeatCount = 3;
  // The only record holds quantity 4, so a count of 3 shows that repeatCount was used and not the
  // field.
  EXPECT_EQ(view.ComputeDatabaseQuantities(&records), 0);
  EXPECT_EQ(view.label.printOptions.numberOfLabels, 3);
}

}  // namespace
}  // namespace zt
