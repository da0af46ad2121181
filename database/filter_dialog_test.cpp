/*
 * Drives the filter pages and the database info page as plain objects: a test hands over settings,
 * calls the handlers a user would trigger, and compares controls, stored settings and recorded
 * messages. The page edits the settings through a pointer, so the tests read results from the same
 * object they passed in. SetSource has to come before OnInitDialog, which loads the controls. The
 * expected statements are compared character by character, including doubled spaces.
 */
#include "database/filter_dialog.h"

#include <gtest/gtest.h>

#include "database/database_info_page.h"
#include "database/filter_sort_pages.h"
#include "platform/core/user_messages.h"

namespace zt {
namespace {

using Cells = std::vector<std::string>;

// The recorder is declared before the scope that refers to it, so the scope ends first on
// destruction; likewise the settings outlive the page that points at them.
class FilterPage : public ::testing::Test {
 protected:
  // Moves the settings into the fixture before taking their address, so the page's pointer stays
  // valid after the caller's copy is gone.
  void Open(FilterSortSettings s) {
    settings = std::move(s);
    page.SetSource(&names, &types, "Products", &settings);
    page.OnInitDialog();
  }
  // Replaces all condition rows at once, six texts to a row, without going through the page's
  // handlers.
  void Fill(const Cells& cells) { LoadGridCells(page.Grid(), cells); }

  std::vector<std::string> names{"Name", "Price", "Made"};
  // One type for each name: ClassOfFieldType takes 202 as text, 6 as numeric and 7 as a date.
  std::vector<int32_t> types{202, 6, 7};
  FilterSortSettings settings;
  CFilterDlg page;
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};
};

TEST_F(FilterPage, LoadsTheSettings) {
  FilterSortSettings s;
  s.useCustom = 1;
  s.filterOn = 1;
  s.sortOn = 1;
  s.restriction = 2;
  s.rowCount = 7;
  s.statement = "SELECT typed";
  s.sortList = {"Price", "DESCENDING", "END"};
  // Twelve cells are two conditions. With the header as row 0 the grid then counts three rows, and
  // row 2, column 1 is the second condition's field.
  s.filterCells = {"", "Name", "Matches", "a", "", "OR", "", "Price", ">", "2", "", "END"};
  Open(s);
  EXPECT_TRUE(page.Ctl(kIdcCustomSql).checked);
  EXPECT_TRUE(page.Ctl(kIdcStatement).enabled);
  EXPECT_EQ(page.Ctl(kIdcStatement).text, "SELECT typed");
  EXPECT_EQ(page.Grid().RowCount(), 3);
  EXPECT_EQ(page.Grid().Text(2, 1), "Price");
  EXPECT_EQ(page.Ctl(kIdcRowCountEdit).text, "7");
  EXPECT_TRUE(page.Ctl(kIdcFewRecords).checked);
  EXPECT_TRUE(page.Ctl(kIdcRowCountSpin).enabled);
  // Price is missing here because it already stands in the sort list.
  EXPECT_EQ(page.m_available, (std::vector<std::string>{"Name", "Made"}));
  ASSERT_EQ(page.m_sortItems.size(), 1u);
  // The sort list has an entry but none is selected yet, so the move button stays disabled until
  // OnSortSelection.
  EXPECT_FALSE(page.Ctl(kIdcSortUp).enabled);
  page.OnSortSelection(0);
  EXPECT_TRUE(page.Ctl(kIdcSortUp).enabled);

  // both switches off: the restriction goes back to none and is disabled
  page.OnFilterRecords(false);
  page.OnSortRecords(false);
  EXPECT_TRUE(page.Ctl(kIdcNoRestriction).checked);
  EXPECT_FALSE(page.Ctl(kIdcFewRecords).checked);
  EXPECT_FALSE(page.Ctl(kIdcDistinctRecords).enabled);
  EXPECT_FALSE(page.Ctl(kIdcAddSort).enabled);
  EXPECT_FALSE(page.Grid().Enabled());
  // a rebuild replaces the typed statement even in custom mode
  EXPECT_EQ(page.Ctl(kIdcStatement).text, "SELECT  * FROM `Products` ");
}

TEST_F(FilterPage, SortListHandlers) {
  Open({});
  page.OnSortRecords(true);
  // The indexes refer to the list as it shrinks: Price is 1 in Name, Price, Made; once it has
  // moved over, Name is 0.
  page.m_availableSelected = 1;  // Price
  page.OnAddSort();
  page.m_availableSelected = 0;  // Name
  page.OnAddSort();
  EXPECT_EQ(page.m_available, (std::vector<std::string>{"Made"}));
  // Entry 1 is Name, added after Price. Moving it up must carry the selection along to 0, since
  // the direction toggle that follows acts on the selected entry.
  page.OnSortSelection(1);
  page.OnSortUp();
  EXPECT_EQ(page.m_sortSelected, 0);
  page.OnToggleDirection();
  EXPECT_EQ(page.m_sortItems, (std::vector<CFilterDlg::SortItem>{{"Name", "DESCENDING"}, {"Price", "ASCENDING"}}));
  EXPECT_EQ(page.Ctl(kIdcStatement).text, "SELECT  * FROM `Products`  ORDER BY  `Name`  DESC ,  `Price`  ASC ");
  page.OnSortDown();
  EXPECT_EQ(page.m_sortSelected, 1);
  // Name is already last, so a second move down changes nothing and keeps the selection at 1.
  page.OnSortDown();
  EXPECT_EQ(page.m_sortSelected, 1);
  page.OnRemoveSort();
  // A removed field goes to the end of the available list, not back to its place in the table.
  EXPECT_EQ(page.m_available, (std::vector<std::string>{"Made", "Name"}));
  EXPECT_FALSE(page.Ctl(kIdcToggleDirection).enabled);
  page.OnRestriction(kIdcFewRecords);
  page.OnSpin(5);
  EXPECT_EQ(page.Ctl(kIdcStatement).text, "SELECT TOP 5 * FROM `Products`  ORDER BY  `Price`  ASC ");
  // Setting the member alone rebuilds nothing; the new spelling appears with the rebuild that
  // OnRestriction starts.
  page.m_bareNames = 1;
  page.OnRestriction(kIdcDistinctRecords);
  EXPECT_FALSE(page.Ctl(kIdcRowCountEdit).enabled);
  EXPECT_EQ(page.Ctl(kIdcStatement).text, "SELECT DISTINCT * FROM  Products  ORDER BY  Price  ASC ");
}

TEST_F(FilterPage, OkTestsTheControlsFirst) {
  struct Case {
    bool filter, sort, custom;
    Cells cells;
    std::string message;  // empty: stored
  };
  // A sort without fields is refused for a built statement but accepted with a typed one. An empty
  // Combine fails in any row but the last, where it becomes "END". Six parentheses in a cell fail
  // even when balanced, while five pass. An unticked filter is not tested, so its half-filled row
  // is stored.
  const Case cases[] = {
      {false, true, false, {}, "Need to specify fields for sorting."},
      {false, true, true, {}, ""},
      {true, false, false, {"", "Name", "Matches", "", "", "END"}, "Some fields are not filled in."},
      {true,
       false,
       false,
       {"", "Name", "Matches", "a", "", "", "", "Price", ">", "1", "", ""},
       "Some fields are not filled in."},
      {true, false, false, {"((", "Name", "Matches", "a", ")", "END"}, "Parentheses do not match."},
      {true, false, false, {"(", "Name", "Matches", "a", "", "END"}, "Parentheses do not match."},
      {true, false, false, {"", "Name", "Matches", "a", ")", "END"}, "Parentheses do not match."},
      {true, false, false, {"((((((", "Name", "Matches", "a", "))))))", "END"}, "Parentheses do not match."},
      {true, false, false, {"(((((", "Name", "Matches", "a", ")))))", ""}, ""},
      {false, false, false, {"", "Name", "", "", "", ""}, ""},
  };
  // All rows share one page, so each Open must also clear what the row before left ticked, such as
  // the sort switch or the custom statement.
  for (const Case& c : cases) {
    messages.shown.clear();
    FilterSortSettings before;
    before.statement = "kept";
    // A marker: if it is still there after a refused OK, the statement was not overwritten.
    Open(before);
    page.OnFilterRecords(c.filter);
    if (c.sort) page.OnSortRecords(true);
    if (c.custom) page.OnCustomSqlRadio();
    Fill(c.cells);
    bool stored = page.OnOK();
    EXPECT_EQ(stored, c.message.empty()) << c.message;
    if (!c.message.empty()) {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text, c.message);
      EXPECT_EQ(messages.shown[0].title, "Note");
      EXPECT_EQ(settings.statement, "kept");
    } else {
      EXPECT_EQ(settings.filterOn, c.filter ? 1 : 0);
      // the grid always holds one condition row
      EXPECT_EQ(settings.filterCells.size(), std::max<size_t>(6, c.cells.size()));
      if (c.filter) {
        EXPECT_EQ(settings.filterCells.back(), "END");
      }
    }
  }
}

TEST_F(FilterPage, OkStoresEverySettingAndTheGeneratedStatement) {
  Open({});
  page.OnFilterRecords(true);
  page.OnSortRecords(true);
  page.m_availableSelected = 0;
  page.OnAddSort();
  // Index 0 again, but now it means Price, because Name has left the list.
  page.m_availableSelected = 0;
  page.OnAddSort();
  page.OnRestriction(kIdcFewRecords);
  page.OnSpin(9);
  // Filled after the last handler call, yet the stored statement must contain this condition.
  Fill({"", "Price", ">", "2", "", ""});
  ASSERT_TRUE(page.OnOK());
  // Stored as triples of field, direction and link: "AND" between entries and "END" after the
  // last.
  EXPECT_EQ(settings.sortList, (Cells{"Name", "ASCENDING", "AND", "Price", "ASCENDING", "END"}));
  EXPECT_EQ(settings.filterCells, (Cells{"", "Price", ">", "2", "", "END"}));
  EXPECT_EQ(settings.restriction, 2);
  EXPECT_EQ(settings.rowCount, 9);
  EXPECT_EQ(settings.useCustom, 0);
  EXPECT_EQ(settings.statement,
            "SELECT TOP 9 * FROM `Products`  WHERE   `Price`  >  2   ORDER BY  `Name`  ASC ,  `Price`  ASC ");
}

// The three pages run in turn on one settings object, so what one page stores is the starting
// point of the next.
TEST(FilterSortPages, FilterSortAndStatementPages) {
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};
  std::vector<std::string> names{"Name"};
  std::vector<int32_t> types{202};
  FilterSortSettings s;
  s.statement = "old";
  s.useCustom = 1;

  FSFilterPS filter;
  filter.SetSource(&names, &types, "T", &s);
  filter.OnInitDialog();
  EXPECT_FALSE(filter.Grid().Enabled());
  filter.OnFilterRecords(true);
  LoadGridCells(filter.Grid(), {"", "Name", "Matches", "", "", "END"});
  EXPECT_FALSE(filter.OnOK());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Some fields are not filled in.");
  // The refused OK must not have written any cells.
  EXPECT_TRUE(s.filterCells.empty());
  // With the switch off the same incomplete row is accepted and stored, so the user's entries are
  // kept.
  filter.OnFilterRecords(false);
  EXPECT_TRUE(filter.OnOK());
  EXPECT_EQ(s.filterCells, (Cells{"", "Name", "Matches", "", "", "END"}));
  EXPECT_EQ(s.statement, "old");

  FSSortPS sort;
  sort.SetSource(&names, &types, "T", &s);
  sort.OnInitDialog();
  EXPECT_EQ(sort.Grid().ColumnWidths(), (std::vector<int32_t>{180, 100, 60}));
  sort.OnSortRecords(true);
  LoadGridCells(sort.Grid(), {"Name", "", ""});
  // OnOK stores the empty direction and link as they are; CheckSortGrid is what fills them in
  // afterwards.
  EXPECT_TRUE(sort.OnOK());
  EXPECT_EQ(s.sortList, (Cells{"Name", "", ""}));
  EXPECT_TRUE(sort.CheckSortGrid());
  EXPECT_EQ(GridCells(sort.Grid()), (Cells{"Name", "ASCENDING", "END"}));
  // Fails on the empty field of the first row, although the second row names one.
  LoadGridCells(sort.Grid(), {"", "", "AND", "Name", "", ""});
  EXPECT_FALSE(sort.CheckSortGrid());

  FSCustomSQLPS sql;
  sql.SetSource(&names, &types, "T", &s);
  sql.OnInitDialog();
  // Still custom with the text "old", because neither the filter page nor the sort page writes
  // these two settings.
  EXPECT_TRUE(sql.Ctl(kIdcCustomSql).checked);
  EXPECT_TRUE(sql.Ctl(kIdcStatement).enabled);
  EXPECT_FALSE(sql.Ctl(kIdcGeneratedStatement).enabled);
  EXPECT_EQ(sql.Ctl(kIdcStatement).text, "old");
  s.sortOn = 1;
  s.sortList = {"Name", "DESCENDING", "END"};
  // The generated text is computed while loading, so the changed sort list needs a second
  // OnInitDialog. The stored condition row adds no WHERE because the filter is off.
  sql.OnInitDialog();
  EXPECT_EQ(sql.Ctl(kIdcGeneratedStatement).text, "SELECT  * FROM `T`  ORDER BY  `Name`  DESC ");
  sql.OnGeneratedRadio();
  EXPECT_TRUE(sql.OnOK());
  EXPECT_EQ(s.useCustom, 0);
  EXPECT_EQ(s.statement, "SELECT  * FROM `T`  ORDER BY  `Name`  DESC ");
}

TEST(DatabaseInfoPage, ShowsTheSourceByKind) {
  struct Case {
    int32_t kind;
    const char* type;
    const char* label;
    const char* value;
  };
  // Kind 7 shows the data source name, 9 the connection text and 0 a fixed name; the other known
  // kinds show the path, 10 under its own label. Numbers outside 0 to 11 give "Unknown" and no
  // value.
  const Case cases[] = {
      {0, "Sample Database", "Description", "Sample.mdb"},
      {1, "Access", "File Path", "/data/a.mdb"},
      {2, "Excel", "File Path", "/data/a.mdb"},
      {3, "Text File", "File Path", "/data/a.mdb"},
      {4, "dBase File", "File Path", "/data/a.mdb"},
      {5, "Visual FoxPro", "File Path", "/data/a.mdb"},
      {6, "DSN File (*.dsn)", "File Path", "/data/a.mdb"},
      {7, "Data Source Name", "Description", "Labels"},
      {8, "OLE DB DataLink File (*.udl)", "File Path", "/data/a.mdb"},
      {9, "Connection String", "Description", "Driver=x;"},
      {10, "Oracle Service Name", "Service Name", "/data/a.mdb"},
      {11, "Excel", "File Path", "/data/a.mdb"},
      {12, "Unknown", "Description", ""},
      {-1, "Unknown", "Description", ""},
  };
  for (const Case& c : cases) {
    CConnectionRecord record;
    record.kind = c.kind;
    record.filePath = "/data/a.mdb";
    record.dataSourceName = "Labels";
    record.connectionText = "Driver=x;";
    DatabaseInfoPS page;
    page.m_source = &record;
    page.m_table = "Parts";
    page.OnInitDialog();
    EXPECT_EQ(page.m_typeText, c.type) << c.kind;
    EXPECT_EQ(page.m_valueLabel, c.label) << c.kind;
    EXPECT_EQ(page.m_valueText, c.value) << c.kind;
    EXPECT_EQ(page.m_tableText, "Parts");
  }
  // Without a data source name, kind 7 falls back to the connection text.
  CConnectionRecord dsn;
  dsn.kind = 7;
  dsn.connectionText = "DSN=x;";
  DatabaseInfoPS page;
  page.m_source = &dsn;
  page.OnInitDialog();
  EXPECT_EQ(page.m_valueText, "DSN=x;");
  // Without a source nothing is filled in, not even the table name that was set.
  DatabaseInfoPS none;
  none.m_table = "Parts";
  none.OnInitDialog();
  EXPECT_EQ(none.m_typeText, "");
  EXPECT_EQ(none.m_tableText, "");
}

}  // namespace
}  // namespace zt
