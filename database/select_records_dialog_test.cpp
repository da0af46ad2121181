/*
 * Drives the Select Records dialog without a window against a small database file. FakeGrid stands
 * in for the grid and remembers what it is told. TwelveRecords writes the file and prepares the
 * connection record, the view and a message recorder; Start hands these to a dialog and runs
 * OnInitDialog. The tests then change the grid or the controls as a user would, call the handlers,
 * and compare the grid, the edit text and the dialog's fields.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "database/filter_dialog.h"
#include "database/select_records.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_errors.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/object_sheet.h"
#include "testsupport/sqlite_exec.h"

namespace zt {
namespace {

struct FakeGrid : IRecordGrid {
  void Bind(CAdoRecordset* r) override { records = r; }
  void SetCaption(const std::string& c) override { caption = c; }
  void Refresh() override { ++refreshes; }
  void LockColumns() override { locked = true; }
  void SetGridFont(const std::string& f, int32_t p) override { face = f, points = p; }
  // Descending order, so the expected texts come out only if ReadGridSelection sorts the numbers.
  std::vector<int32_t> SelectedRecords() const override { return {selected.rbegin(), selected.rend()}; }
  void ClearSelectedRecords() override { selected.clear(); }
  void SelectRecords(int32_t first, int32_t last) override {
    for (int32_t n = first; n <= last; ++n) selected.insert(n);
  }
  // -1 means no open recordset, which keeps it apart from the 0 of an empty table.
  int32_t Rows() const { return records && records->IsOpen() ? static_cast<int32_t>(records->GetRecordCount()) : -1; }

  CAdoRecordset* records = nullptr;
  std::string caption, face;
  int32_t points = 0, refreshes = 0;
  bool locked = false;
  // A set holds each record once, so overlapping ranges such as 3-9 and 5 merge.
  std::set<int32_t> selected;
};

class TwelveRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zt-srd-XXXXXX";
    folder = mkdtemp(pattern);
    const std::string path = folder + "/twelve.db";
    // Three names start with "a" and two with "a'b"; the filter and quick search tests count on
    // these 3 and 2 rows.
    const char* names[] = {"a'b", "a'bc", "ab", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    std::string sql =
        "CREATE TABLE items (name TEXT, n INTEGER); CREATE TABLE empty (a TEXT); CREATE TABLE one (a TEXT);"
        "INSERT INTO one VALUES ('x');";
    for (int i = 0; i < 12; ++i) {
      std::string name = names[i];
      size_t q = name.find('\'');
      // The quote is doubled for the SQL literal, so a'b is written as 'a''b'. One replacement is
      // enough, as no name here has two quotes.
      if (q != std::string::npos) name.insert(q, "'");
      // n runs from 1 to 12, so the filter n > 6 matches six rows.
      sql += "INSERT INTO items VALUES ('" + name + "', " + std::to_string(i + 1) + ");";
    }
    testing::ExecSql(path, sql);
    record.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";";
    record.tableName = "items";
    view.settings = &settings;
    view.fieldNames = {"name", "n"};
    view.fieldTypes = {202, 3};
    view.table = "items";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // With useFilter 1 the records open through settings, so a test has to fill settings before
  // calling this.
  void Start(CSelectRecordsDlg& dlg, const std::string& table, const std::string& selection, int useFilter = 0) {
    dlg.SetSource(&record, record.connectionString, table, selection, &view, useFilter);
    // Below 6, so OnFilterAndSort leaves m_bareNames alone.
    dlg.m_sourceKind = 1;
    dlg.SetGrid(&grid);
    dlg.OnInitDialog();
  }

  std::string folder;
  CConnectionRecord record;
  FilterSortSettings settings;
  RecordSelectionView view;
  FakeGrid grid;
  CRecordingMessages messages;
  // Declared after messages and so destroyed before it, since it refers to it.
  ScopedUserMessages scope{messages};
};

// The grid reads the records it shows by position as it scrolls, down and back up, past the records the walk keeps:
// each row shows its own record, the table walked rather than held.
TEST_F(TwelveRecords, TheGridShowsEachRowsRecordAsItScrolls) {
  // Record n holds "C" followed by n, so a read that is off by one record shows up in the text.
  testing::ExecSql(folder + "/twelve.db",
                   "CREATE TABLE many (code TEXT);"
                   "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 1000) "
                   "INSERT INTO many SELECT 'C' || i FROM k;");
  CSelectRecordsDlg dlg;
  Start(dlg, "many", "All");
  ASSERT_EQ(grid.Rows(), 1000);
  // Mixes neighbouring rows, long jumps forward and steps back, including two returns to row 0.
  for (int row : {0, 1, 2, 999, 998, 700, 500, 499, 0, 260, 3}) {
    // Positions count from 1: row 999 is record 1000 and must read "C1000".
    grid.records->SetAbsolutePosition(row + 1);
    std::string code;
    ASSERT_TRUE(grid.records->GetFieldText(0, code));
    EXPECT_EQ(code, "C" + std::to_string(row + 1));
  }
}

TEST_F(TwelveRecords, OpensTheTableAndSelects) {
  CSelectRecordsDlg dlg;
  Start(dlg, "items", "All");
  EXPECT_EQ(grid.caption, "items");
  EXPECT_EQ(grid.Rows(), 12);
  EXPECT_TRUE(grid.locked);
  EXPECT_EQ(dlg.Ctl(kIdcSelectionEdit).text, "1-12");
  EXPECT_EQ(grid.selected.size(), 12u);
  EXPECT_TRUE(dlg.Ctl(kIdcQuickSearchGo).enabled);
  // The list is sorted, while the table has name before n.
  EXPECT_EQ(dlg.m_searchColumns, (std::vector<std::string>{"n", "name"}));
  EXPECT_EQ(dlg.m_searchColumn, 0);

  // Ctrl-click on rows 2, 3 and 5, then the mouse-up
  grid.selected = {2, 3, 5};
  dlg.ReadGridSelection(1);
  EXPECT_EQ(dlg.Ctl(kIdcSelectionEdit).text, "2-3,5");
  EXPECT_EQ(dlg.m_selectedRecords, (std::vector<int32_t>{0, 2, 3, 5}));
  EXPECT_EQ(dlg.m_partialSelection, 1);
  EXPECT_EQ(dlg.m_selectionText, "2-3,5");

  // The reversed range is turned round to 3-9 and already covers 5, so one range comes back.
  dlg.Ctl(kIdcSelectionEdit).text = "9-3,5";
  dlg.OnRefresh();
  EXPECT_EQ(dlg.Ctl(kIdcSelectionEdit).text, "3-9");
  EXPECT_EQ(grid.selected, (std::set<int32_t>{3, 4, 5, 6, 7, 8, 9}));
  // Naming every record gives the same result as a full selection: the stored text turns into
  // "All".
  dlg.Ctl(kIdcSelectionEdit).text = "1-12";
  EXPECT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_selectionText, "All");
  EXPECT_EQ(dlg.m_partialSelection, 0);
  // OK on an empty edit falls back to record 1, unlike ClearSelection below, which leaves nothing
  // selected.
  dlg.Ctl(kIdcSelectionEdit).text = "";
  dlg.OnOK();
  EXPECT_EQ(dlg.m_selectedRecords, (std::vector<int32_t>{0, 1}));
  dlg.ClearSelection();
  EXPECT_TRUE(grid.selected.empty());
  EXPECT_EQ(dlg.Ctl(kIdcSelectionEdit).text, "");
}

TEST_F(TwelveRecords, InitialSelectionAndSelectAllTexts) {
  struct Case {
    const char* table;
    const char* selection;
    const char* edit;
    size_t selected;
  };
  // An empty selection text stays empty at the start, an empty table shows no range, a single
  // record shows "1" rather than "1-1", and 20 is clamped to the last record, 12.
  const Case cases[] = {{"items", "", "", 0},
                        {"items", "2,4-5", "2,4-5", 3},
                        {"empty", "All", "", 0},
                        {"one", "All", "1", 1},
                        {"items", "20", "12", 1}};
  for (const Case& c : cases) {
    // The previous round's dialog is gone, and with it the recordset the grid pointed to, so the
    // grid starts fresh.
    grid = FakeGrid{};
    CSelectRecordsDlg dlg;
    Start(dlg, c.table, c.selection);
    EXPECT_EQ(dlg.Ctl(kIdcSelectionEdit).text, c.edit) << c.table << " " << c.selection;
    EXPECT_EQ(grid.selected.size(), c.selected) << c.table << " " << c.selection;
  }
}

TEST_F(TwelveRecords, QuickSearch) {
  CSelectRecordsDlg dlg;
  // The table is given in brackets, which OnQuickSearch strips before it builds the search.
  Start(dlg, "[items]", "All");
  dlg.m_searchColumn = 1;  // name
  dlg.Ctl(kIdcQuickSearchValue).text = " a'b ";
  dlg.OnQuickSearch();
  // The value is trimmed and matched as a prefix: a'b and a'bc fit, ab does not.
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(dlg.Ctl(kIdcSelectionEdit).text, "1-2");
  EXPECT_EQ(dlg.m_quickSearchActive, 1);
  EXPECT_EQ(dlg.m_quickSearchQuery.values, (std::vector<std::string>{"a'b%"}));
  // The value travels as a bound parameter, so its quote must not appear in the SQL text.
  EXPECT_EQ(dlg.m_quickSearchQuery.sql.find("a'b"), std::string::npos);

  // Blanks trim to nothing and the handler returns early, so the two rows found before stay on
  // show.
  dlg.Ctl(kIdcQuickSearchValue).text = "  ";
  dlg.OnQuickSearch();
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TwelveRecords, FilterAndSortSheet) {
  using Cells = std::vector<std::string>;
  struct Case {
    const char* name;
    bool ok;
    Cells cells;
    int32_t useFilter;
    int32_t rows;
    bool quickSearch;
    bool message;
  };
  // A filter that cannot run, through a bad value or an unknown field, shows the message and all
  // 12 rows, yet still counts as in use and keeps quick search off. With no cells filled in, OK
  // leaves the filter off.
  const Case cases[] = {
      {"cancel", false, {"", "n", ">", "6", "", "END"}, 0, 12, true, false},
      {"filter", true, {"", "n", ">", "6", "", "END"}, 1, 6, false, false},
      {"bad value", true, {"", "n", ">", "six", "", "END"}, 1, 12, false, true},
      {"not a field", true, {"", "nn", ">", "6", "", "END"}, 1, 12, false, true},
      {"off", true, {}, 0, 12, true, false},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    settings = FilterSortSettings{};
    grid = FakeGrid{};
    CSelectRecordsDlg dlg;
    Start(dlg, "items", "2");
    // A marker: the caption changes back to "items" only when the dialog falls back to the plain
    // table, as a filtered open does not set it.
    grid.caption = "changed";
    std::vector<std::string> pages;
    // The lambda plays the user while DoModal runs: it fills the filter page, then presses OK or
    // Cancel.
    CScopedDialogRunner<CObjectSheet> runner([&](CObjectSheet& sheet) {
      for (const auto& page : sheet.Pages()) pages.push_back(page.pageClass);
      CFilterDlg* filter = *sheet.PageSetUp<CFilterDlg*>("CFilterDlg");
      filter->OnInitDialog();
      if (!c.cells.empty()) {
        filter->OnFilterRecords(true);
        LoadGridCells(filter->Grid(), c.cells);
      }
      if (!c.ok) {
        sheet.Cancel();
        return false;
      }
      return sheet.Ok();
    });
    dlg.OnFilterAndSort();
    EXPECT_EQ(pages, (std::vector<std::string>{"CFilterDlg", "DatabaseInfoPS"})) << c.name;
    EXPECT_EQ(dlg.m_useFilterStatement, c.useFilter) << c.name;
    EXPECT_EQ(grid.Rows(), c.rows) << c.name;
    EXPECT_EQ(dlg.Ctl(kIdcQuickSearchGo).enabled, c.quickSearch) << c.name;
    EXPECT_EQ(!messages.shown.empty(), c.message) << c.name;
    if (c.message) {
      EXPECT_EQ(messages.shown[0].text, kFilterSqlErrorMessage) << c.name;
    }
    if (!c.ok) {
      EXPECT_EQ(settings, FilterSortSettings{});
      // Start selected record 2, and a cancelled sheet must not disturb that.
      EXPECT_EQ(grid.selected, (std::set<int32_t>{2}));
    } else {
      EXPECT_EQ(grid.selected.size(), static_cast<size_t>(c.rows)) << c.name;
      EXPECT_EQ(grid.caption, c.message ? "items" : "changed") << c.name;
    }
  }
}

TEST_F(TwelveRecords, StoredFilterOpensAtStartAndInternationalFace) {
  settings.filterOn = 1;
  settings.filterCells = {"", "name", "Starts With", "a", "", "END"};
  // This text is no SQL, so the three rows expected below can only come from the filter cells.
  settings.statement = "shown only";
  view.fontNames = {"Lucida Sans Unicode", "MS Gothic"};
  CSelectRecordsDlg dlg;
  dlg.m_internationalText = 1;
  Start(dlg, "items", "All", 1);
  // Starts With "a" fits a'b, a'bc and ab.
  EXPECT_EQ(grid.Rows(), 3);
  EXPECT_FALSE(dlg.Ctl(kIdcQuickSearchGo).enabled);
  // MS Gothic wins although it is installed second, because the order of preference decides.
  EXPECT_EQ(grid.face, "MS Gothic");
  EXPECT_EQ(grid.points, 10);
}

}  // namespace
}  // namespace zt
