// A data file of a folder of text files moved away: the designer's one line for it at open, and the field lists
// of the sheets, which say it only where the user has not been told.
#include "database/source_notice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "database/object_field_names.h"
#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A folder with one text table and one object that reads it. The list of files already told
// outlives a single test, but its keys contain the connection string and with it the folder's
// path.
class MissingSourceFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(folder / "products.csv") << "SKU,Name\nP-1001,Bolt\n";
    std::ofstream(folder / "schema.ini") << "[products.csv]\nFormat=CSVDelimited\nColNameHeader=True\n";
    // The place the tests move the file to, so that it can be brought back later.
    fs::create_directory(folder / "elsewhere");
    objects.push_back(Bound("products#csv"));
  }

  // Makes an object that MissingSourceFiles will look at: it reads a database, its connection is
  // of the text kind, and the connection string and table are set.
  std::unique_ptr<CLabelObject> Bound(const std::string& table) {
    auto o = std::make_unique<CLabelObject>();
    o->kind = kindBarcode;
    o->dataSource = sourceDatabase;
    o->connection.kind = connectionText;
    o->connection.connectionString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.path() +
                                     ";Extended Properties=\"text;HDR=Yes;FMT=Delimited\"";
    // The table name writes the file's dot as #: products#csv is the file products.csv, and the
    // messages use the latter.
    o->connection.tableName = table;
    o->connection.fieldTextInUse = 1;
    o->connection.fieldText = "[[SKU]]";
    return o;
  }

  void Move(const std::string& from, const std::string& to) { fs::rename(folder / from, folder / to); }
  // The whole expected line, compared exactly, so a second line or a different folder fails the
  // test.
  std::string NotThere() const { return "products.csv is not there in \"" + folder.path() + "\"."; }

  TempFolder folder;
  std::vector<std::unique_ptr<CLabelObject>> objects;
  CRecordingMessages messages;
  ScopedUserMessages shown{messages};
};

TEST_F(MissingSourceFile, TheLabelOpensSilentlyWhileItsFileIsThere) {
  EXPECT_EQ(MissingSourceFiles(objects), "");
  // Listing the fields opens the file as a sheet does, and the names come from the header row.
  RefreshObjectFieldNames(*objects[0], UnopenedFields::cleared);
  EXPECT_EQ(objects[0]->connection.fieldNames, (std::vector<std::string>{"SKU", "Name"}));
  EXPECT_TRUE(messages.shown.empty());
}

// Three objects read the same table, one of them inside a group. The group is searched as well,
// and the shared key of connection and table lets the file be checked and named once.
TEST_F(MissingSourceFile, OneLineNamesTheFileInItsFolderOnceHoweverManyObjectsReadIt) {
  objects.push_back(Bound("products#csv"));
  auto group = std::make_unique<CLabelObject>();
  group->kind = kindGroup;
  group->children.push_back(Bound("products#csv"));
  objects.push_back(std::move(group));
  // A symbol that does not read the database is not looked at.
  objects.push_back(Bound("gone#csv"));
  // Its file does not exist either, so it would add a second line if the data source were not
  // checked first.
  objects.back()->dataSource = sourceUserInput;
  Move("products.csv", "elsewhere/products.csv");
  EXPECT_EQ(MissingSourceFiles(objects), NotThere());
  EXPECT_TRUE(messages.shown.empty()) << "the caller says it";
}

// MissingSourceFiles returns the line and also marks the file as told, which is what silences the
// sheets afterwards.
TEST_F(MissingSourceFile, TheSheetsKeepQuietAboutAFileTheOpenNamed) {
  Move("products.csv", "elsewhere/products.csv");
  ASSERT_EQ(MissingSourceFiles(objects), NotThere());
  // The barcode sheet lists its fields twice as it opens, and Insert DB Fields again.
  RefreshObjectFieldNames(*objects[0], UnopenedFields::cleared);
  RefreshObjectFieldNames(*objects[0], UnopenedFields::cleared);
  // The list was emptied by the calls before, so keeping it leaves it empty.
  RefreshObjectFieldNames(*objects[0], UnopenedFields::kept);
  EXPECT_TRUE(objects[0]->connection.fieldNames.empty());
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// Walks through the told mark: the first failure sets it and speaks, the second finds it set and
// stays silent, a successful open removes it, and the next failure speaks again.
TEST_F(MissingSourceFile, AFileGoneAfterTheOpenIsSaidOnceByTheSheetAndAgainWhenItGoesOnceMore) {
  ASSERT_EQ(MissingSourceFiles(objects), "");
  Move("products.csv", "elsewhere/products.csv");
  RefreshObjectFieldNames(*objects[0], UnopenedFields::cleared);
  RefreshObjectFieldNames(*objects[0], UnopenedFields::cleared);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, NotThere());
  EXPECT_EQ(messages.shown[0].title, "Zentagra");

  Move("elsewhere/products.csv", "products.csv");
  // This open has to happen while the file is back. Without it the mark would remain and the
  // second loss would go unmentioned.
  RefreshObjectFieldNames(*objects[0], UnopenedFields::cleared);
  EXPECT_EQ(objects[0]->connection.fieldNames, (std::vector<std::string>{"SKU", "Name"}));
  // Finding the file again is not announced.
  EXPECT_EQ(messages.shown.size(), 1u);
  Move("products.csv", "elsewhere/products.csv");
  RefreshObjectFieldNames(*objects[0], UnopenedFields::cleared);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, NotThere());
}

// A table that is not a file of the folder is still the layer's own report.
TEST_F(MissingSourceFile, OtherFailuresAreReportedAsBefore) {
  objects[0]->connection.tableName = "Nothing";
  // The table fails to open here too, but the reason does not say that a file is missing, so no
  // line is returned and nothing is marked as told.
  EXPECT_EQ(MissingSourceFiles(objects), "");
  RefreshObjectFieldNames(*objects[0], UnopenedFields::cleared);
  ASSERT_EQ(messages.shown.size(), 1u);
  // A search from the end limited to position 0 matches only at the start, so this checks how the
  // report begins.
  EXPECT_EQ(messages.shown[0].text.rfind("DataBase Error", 0), 0u) << messages.shown[0].text;
}

}  // namespace
}  // namespace zt
