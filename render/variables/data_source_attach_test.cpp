/*
 * Checks what attaching and detaching a data source does to an object over one or more jobs. Date
 * and time objects should hold a formatter only between the two calls, and database objects an
 * open source with its record count. Groups should hand both calls down to their children. The
 * database tests run on a small SQLite file made afresh in a temporary folder for each test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "model/fake_label_view_services_testing.h"
#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "render/values/date_time_text.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

std::unique_ptr<CLabelObject> Object(int32_t kind, int32_t source) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  o->dataSource = source;
  return o;
}

// Takes one object through two jobs with different views, checking the formatter, its flag and the
// view after each step.
TEST(DataSourceAttach, DateAndTimeObjectsGetAFormatterForTheJob) {
  for (int32_t source : {sourceDate, sourceTime}) {
    FakeLabelViewServices first, second;
    auto o = Object(kindText, source);
    EXPECT_EQ(GetDateText(*o, nullptr), kNoDateTimeText);
    EXPECT_EQ(o->AttachDataSource(&first), 0);
    ASSERT_NE(o->dateTimeFormatter, nullptr);
    EXPECT_EQ(o->dateTimeControlCreated, 1);
    EXPECT_EQ(o->printView, &first);
    // The clock is not fixed here, so the test can only say that the text is no longer the fixed
    // one.
    EXPECT_NE(GetDateText(*o, nullptr), kNoDateTimeText);

    // Attaching again keeps the one formatter.
    const DateTimeFormatter* formatter = o->dateTimeFormatter.get();
    // The flag set by the first call makes this one skip the creation, so a formatter already
    // handed out stays valid.
    o->AttachDataSource(&first);
    EXPECT_EQ(o->dateTimeFormatter.get(), formatter);

    EXPECT_EQ(o->DetachDataSource(1), 0);
    EXPECT_EQ(o->dateTimeFormatter, nullptr);
    EXPECT_EQ(o->dateTimeControlCreated, 0);
    EXPECT_EQ(o->printView, &first);  // the view stays after the job
    EXPECT_EQ(GetDateText(*o, nullptr), kNoDateTimeText);

    // A second job has a formatter of its own again.
    o->AttachDataSource(&second);
    // Only its presence is checked: the new formatter may lie at the address of the freed one, so
    // comparing pointers would prove nothing.
    EXPECT_NE(o->dateTimeFormatter, nullptr);
    EXPECT_EQ(o->printView, &second);
    o->DetachDataSource(1);
    EXPECT_EQ(o->dateTimeFormatter, nullptr);
    EXPECT_EQ(o->DetachDataSource(1), 0);  // detaching twice does nothing
  }
}

// For these sources detaching has nothing to release, and the view is still set afterwards.
TEST(DataSourceAttach, OtherSourcesGetOnlyTheView) {
  for (int32_t source : {sourceUserInput, sourceCounter, sourcePrompt, sourceLinkedField, sourcePickList}) {
    FakeLabelViewServices view;
    auto o = Object(kindBarcode, source);
    o->AttachDataSource(&view);
    EXPECT_EQ(o->printView, &view) << source;
    EXPECT_EQ(o->dateTimeFormatter, nullptr) << source;
    EXPECT_EQ(o->dateTimeControlCreated, 0) << source;
    o->DetachDataSource(1);
    EXPECT_EQ(o->printView, &view) << source;
    EXPECT_EQ(o->PrepareForPrinting(), 0);
  }
}

TEST(DataSourceAttach, GroupsPassTheJobToTheirChildren) {
  FakeLabelViewServices view;
  // The group is itself given a date source, so the missing formatter below shows that a group's
  // own source is ignored.
  auto group = Object(kindGroup, sourceDate);
  group->children.push_back(Object(kindText, sourceTime));
  auto inner = Object(kindGroup, sourceUserInput);
  inner->children.push_back(Object(kindBarcode, sourceCounter));
  group->children.push_back(std::move(inner));
  // References to the children are taken once the tree is complete; the children are held by
  // pointer and the tree does not change after this.
  CLabelObject& time = *group->children[0];
  CLabelObject& counter = *group->children[1]->children[0];

  group->AttachDataSource(&view);
  EXPECT_EQ(group->printView, nullptr);
  EXPECT_EQ(group->dateTimeFormatter, nullptr);
  EXPECT_EQ(time.printView, &view);
  EXPECT_NE(time.dateTimeFormatter, nullptr);
  // Reached through the inner group, so the call goes down more than one level.
  EXPECT_EQ(counter.printView, &view);
  group->DetachDataSource(1);
  EXPECT_EQ(time.dateTimeFormatter, nullptr);
  EXPECT_EQ(time.dateTimeControlCreated, 0);
}

// The order of the members matters: path is built from folder, and scope refers to messages, so
// each must be declared after the one it uses.
class DatabaseAttach : public ::testing::Test {
 protected:
  void SetUp() override { Run("CREATE TABLE items (name TEXT); INSERT INTO items VALUES ('a'), ('b');"); }

  // Opens and closes a connection of its own, so the statements are committed before an object
  // opens the file.
  void Run(const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  }

  // The Dbq part of the connection string carries the path of the SQLite file from SetUp. With
  // fieldTextInUse at 0, the text is the value of the column in fieldName.
  std::unique_ptr<CLabelObject> DatabaseObject() {
    auto o = Object(kindBarcode, sourceDatabase);
    o->connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";";
    o->connection.recordSource = 0;
    o->connection.tableName = "items";
    o->connection.fieldTextInUse = 0;
    o->connection.fieldName = "name";
    return o;
  }

  testing::TempFolder folder;
  std::string path = folder / "items.db";
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};
  FakeLabelViewServices view;
};

TEST_F(DatabaseAttach, GroupOfADateAndADatabaseObject) {
  auto group = Object(kindGroup, sourceUserInput);
  group->children.push_back(Object(kindText, sourceDate));
  group->children.push_back(DatabaseObject());
  CLabelObject& date = *group->children[0];
  CLabelObject& data = *group->children[1];

  group->AttachDataSource(&view);
  EXPECT_NE(date.dateTimeFormatter, nullptr);
  // Has to stop the test on failure, because the next line dereferences the pointer.
  ASSERT_NE(data.database, nullptr);
  EXPECT_TRUE(data.database->IsOpen());
  EXPECT_EQ(data.recordCount, 2);
  EXPECT_EQ(data.printView, &view);
  // The second label takes the second record, "b".
  group->EvaluateForLabel(2, 2, 0);
  EXPECT_EQ(data.GetEvaluatedText(), "b");

  group->DetachDataSource(1);
  EXPECT_EQ(date.dateTimeFormatter, nullptr);
  // Detaching closes the database object but does not destroy it, so it can still be asked whether
  // it is open.
  EXPECT_FALSE(data.database->IsOpen());
  EXPECT_EQ(data.recordCount, 0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DatabaseAttach, EachJobOpensTheSourceAgain) {
  auto o = DatabaseObject();
  o->AttachDataSource(&view);
  EXPECT_EQ(o->recordCount, 2);
  // Label 3 is past the two records, so the printing starts again at the first, "a".
  o->EvaluateForLabel(3, 3, 0);
  EXPECT_EQ(o->GetEvaluatedText(), "a");
  o->DetachDataSource(1);

  // Between the jobs the table gains a record and the view chooses records.
  Run("INSERT INTO items VALUES ('c');");
  view.selectedRecordsFlag = 1;
  // Label 1 is expected to print record 3, "c", so the leading 0 does not stand for the first
  // label's record.
  view.selectedRecords = {0, 3};
  o->AttachDataSource(&view);
  // The count is that of the table after the insert, not of the selected records, and shows that
  // the source was read again.
  EXPECT_EQ(o->recordCount, 3);
  o->EvaluateForLabel(1, 1, 0);
  EXPECT_EQ(o->GetEvaluatedText(), "c");
  o->DetachDataSource(1);
  EXPECT_EQ(o->recordCount, 0);
}

}  // namespace
}  // namespace zt
