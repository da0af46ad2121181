// A Database object of a job whose label filters and sorts its records: the settings run as quoted names and
// bound values, and one that cannot be built falls back to the table with the selection reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/fake_label_view_services_testing.h"
#include "model/label_object.h"
#include "model/label_state.h"
#include "platform/core/user_messages.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// Offers its settings only while customQueryFlag is set, and null otherwise. The pointer leads
// into the view itself, so the view must outlive its use.
struct FilteringView : FakeLabelViewServices {
  const FilterSortSettings* CustomRecordQuery() const override { return customQueryFlag ? &settings : nullptr; }
  FilterSortSettings settings;
};

TEST(DatabaseFilterSort, EvaluationOpensTheLabelsFilterAndSort) {
  testing::TempFolder folder;
  const std::string path = folder / "nine.db";
  // The space in the table name means that it works only as a quoted name.
  std::string sql = "CREATE TABLE \"Nine Rows\" (id INTEGER, name TEXT);";
  // Row i holds the number i and the name "n" followed by i, so a printed id tells which record
  // was read.
  for (int i = 1; i <= 9; ++i)
    sql += "INSERT INTO \"Nine Rows\" VALUES (" + std::to_string(i) + ", 'n" + std::to_string(i) + "');";
  testing::ExecSql(path, sql);
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};

  // The length of printed also sets how many labels are evaluated.
  struct Case {
    const char* name;
    std::vector<std::string> cells;
    int32_t records;
    std::vector<std::string> printed;
    bool reset;
  };
  // An id above 6 leaves 7, 8 and 9, printed in descending order, and the fourth label starts
  // again at 9. The value with quotes is compared as a whole and matches no name, which is a valid
  // result with 0 records and no reset. "6 OR 1=1" is not a number, so all nine records come back,
  // without the sort as well, and the selection is reset once.
  const Case cases[] = {
      {"filter and sort", {"", "id", ">", "6", "", "END"}, 3, {"9", "8", "7", "9"}, false},
      {"quote in a value", {"", "name", "Matches", "n1' OR '1'='1", "", "END"}, 0, {}, false},
      {"not a number", {"", "id", ">", "6 OR 1=1", "", "END"}, 9, {"1", "2"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilteringView view;
    view.customQueryFlag = 1;
    // This text contains no filter, so the three records of the first case can only come from the
    // settings.
    view.customQuerySql = "SELECT * FROM `Nine Rows` shown only";
    view.settings.filterOn = 1;
    view.settings.filterCells = c.cells;
    view.settings.sortOn = 1;
    view.settings.sortList = {"id", "DESCENDING", "END"};
    CLabelObject object;
    object.kind = kindBarcode;
    object.dataSource = sourceDatabase;
    object.fieldName = "Out";
    object.connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";";
    object.connection.tableName = "Nine Rows";
    object.connection.fieldTextInUse = 1;
    // The placeholder is filled with the id column, so the printed texts are the ids.
    object.connection.fieldText = "[[id]]";
    // Set by hand because AttachDataSource is not called here; it has to precede the opening,
    // which takes the filter and sort from the view.
    object.printView = &view;
    ASSERT_EQ(object.OpenDatabaseSource(-1), 0);
    EXPECT_EQ(object.recordCount, c.records);
    std::vector<std::string> printed;
    for (int n = 1; n <= static_cast<int>(c.printed.size()); ++n) {
      object.EvaluateDatabaseField(n, n);
      printed.push_back(object.GetEvaluatedText());
    }
    EXPECT_EQ(printed, c.printed);
    // The view is new for each case, so the count covers this opening alone.
    EXPECT_EQ(view.selectionResets, c.reset ? 1 : 0);
    object.CloseDatabaseSource();
  }
  // Even the case that falls back to the whole table shows the user no message.
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace zt
