// Select Records under a display on a 12-record SQLite table, driven as a user would: Select All, Ctrl-clicks
// on row selectors, a typed selection, a quick search and a Filter and Sort that fails. Leaves
// select_records.png and filter_and_sort.png in the working folder.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/bookctrl.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/grid.h>
#include <wx/propdlg.h>
#include <wx/wx.h>

#include <filesystem>
#include <memory>

#include "database/select_records.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_errors.h"
#include "platform/framework/dialog_runner.h"
#include "testsupport/sqlite_exec.h"
#include "ui/controls/masked_edit.h"
#include "ui/database/field_grid_window.h"
#include "ui/database/filter_page_window.h"
#include "ui/database/record_grid_window.h"
#include "ui/database/select_records_window.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

using testing::After;
using testing::ModalScript;
using testing::Press;

// Read from the X server each time: a screen device context hands back its first picture again.

void ClickRowSelector(wxGrid* grid, int row, bool control) {
  // Sets Ctrl alone; the other modifiers stay up.
  wxKeyboardState keys(control);
  // Column -1 marks a row label. ProcessEvent runs the handlers before it returns, so the
  // selection edit can be checked straight after the call.
  wxGridEvent click(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, row, -1, -1, -1, true, keys);
  grid->GetEventHandler()->ProcessEvent(click);
}

// Waits some ticks so the window is drawn, then runs the step once.
TEST(SelectRecordsWindow, GridSelectionQuickSearchAndFilter) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);

  // An array and not a pointer to a literal, because mkdtemp writes the folder's name over the X
  // characters.
  char pattern[] = "/tmp/zt-srw-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  std::string sql = "CREATE TABLE items (name TEXT, n INTEGER);";
  // The doubled quotes are SQL escapes: the first two names are stored as a'b and a'bc. Column n
  // holds the record's number, 1 to 12.
  const char* names[] = {"a''b", "a''bc", "ab", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  for (int i = 0; i < 12; ++i)
    sql += "INSERT INTO items VALUES ('" + std::string(names[i]) + "', " + std::to_string(i + 1) + ");";
  testing::ExecSql(folder + "/twelve.db", sql);
  CConnectionRecord record;
  // Has the form of an Access connection string, though the file it names was just made with
  // SQLite.
  record.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + folder + "/twelve.db;";
  record.tableName = "items";
  record.kind = 1;
  FilterSortSettings settings;
  // The view points at settings, so what the filter sheet stores can be checked there after the
  // dialog has closed.
  RecordSelectionView view{&settings, {"name", "n"}, {202, 3}, "items", {}};

  CSelectRecordsDlg logic;
  logic.SetSource(&record, record.connectionString, "items", "All", &view, 0);
  logic.m_sourceKind = record.kind;

  // Null when another dialog is on top, which the steps turn into a test failure.
  auto window = [](wxDialog& shown) { return dynamic_cast<CSelectRecordsWindow*>(&shown); };
  // Built before RunDialog, which doesn't return until the dialog closes. Each step gets the
  // dialog then shown.
  ModalScript script({
      After(10,
            [&](wxDialog& shown) {
              CSelectRecordsWindow* w = window(shown);
              ASSERT_NE(w, nullptr);
              wxGrid* grid = w->RecordGrid()->Grid();
              EXPECT_EQ(grid->GetNumberRows(), 12);
              EXPECT_EQ(w->RecordGrid()->Caption()->GetLabel(), "items");
              // All records are selected at the start, and the text gives them as one range.
              EXPECT_EQ(w->SelectionEdit()->GetValue(), "1-12");
              // Grid rows 1, 2 and 4 are records 2, 3 and 5. The first click, without Ctrl, also
              // drops the initial selection of all 12.
              ClickRowSelector(grid, 1, false);
              ClickRowSelector(grid, 2, true);
              ClickRowSelector(grid, 4, true);
              EXPECT_EQ(w->SelectionEdit()->GetValue(), "2-3,5");
              // The list has a 0 in front of the record numbers.
              EXPECT_EQ(logic.m_selectedRecords, (std::vector<int32_t>{0, 2, 3, 5}));
              EXPECT_EQ(logic.m_partialSelection, 1);
              // Ctrl on a selected row takes it out: record 3 leaves and the range falls apart
              // into 2,5. The click after the check puts it back for the picture.
              ClickRowSelector(grid, 2, true);
              EXPECT_EQ(w->SelectionEdit()->GetValue(), "2,5");
              ClickRowSelector(grid, 2, true);
            }),
      After(5,
            [&](wxDialog& shown) {
              EXPECT_TRUE(testing::WindowImage(shown, "select_records.png").IsOk());
              CSelectRecordsWindow* w = window(shown);
              // ChangeValue sends no event, so the grid keeps its selection until Refresh is
              // pressed. The range is typed backwards and 5 already lies in it, so 3-9 is
              // expected.
              w->SelectionEdit()->ChangeValue("9-3,5");
              Press(shown, kIdcRefreshSelection);
            }),
      After(3,
            [&](wxDialog& shown) {
              CSelectRecordsWindow* w = window(shown);
              EXPECT_EQ(w->SelectionEdit()->GetValue(), "3-9");
              EXPECT_EQ(w->RecordGrid()->SelectedRecords(), (std::vector<int32_t>{3, 4, 5, 6, 7, 8, 9}));
              // Neither setter sends an event; the window reads both controls when Go is pressed.
              w->SearchColumn()->SetStringSelection("name");
              w->SearchValue()->ChangeValue("a'b");
              Press(shown, kIdcQuickSearchGo);
            }),
      After(3,
            [&](wxDialog& shown) {
              CSelectRecordsWindow* w = window(shown);
              // Only a'b and a'bc match. The name ab does not, so the apostrophe was searched for
              // as part of the value.
              EXPECT_EQ(w->RecordGrid()->Grid()->GetNumberRows(), 2);
              EXPECT_EQ(w->RecordGrid()->Grid()->GetCellValue(1, 0), "a'bc");
              EXPECT_EQ(logic.m_quickSearchActive, 1);
              // Opens a second modal dialog over this one, so the next step is handed the sheet.
              Press(shown, kIdcFilterAndSort);
            }),
      After(8,
            [&](wxDialog& shown) {
              auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&shown);
              ASSERT_NE(sheet, nullptr);
              EXPECT_EQ(sheet->GetTitle(), "Filter and Sort");
              ASSERT_EQ(sheet->GetBookCtrl()->GetPageCount(), 2u);
              EXPECT_EQ(sheet->GetBookCtrl()->GetPageText(1), "Database Information");
              auto* page = dynamic_cast<CFilterPageWindow*>(sheet->GetBookCtrl()->GetPage(0));
              ASSERT_NE(page, nullptr);
              auto* box = dynamic_cast<wxCheckBox*>(page->FindWindow(kIdcFilterRecords));
              box->SetValue(true);
              // SetValue changes the box without an event, so the tick is sent by hand for the
              // page to react to it.
              wxCommandEvent tick(wxEVT_CHECKBOX, kIdcFilterRecords);
              tick.SetEventObject(box);
              tick.SetInt(1);
              box->GetEventHandler()->ProcessEvent(tick);
              // Row 0 gets field, operator and value in columns 1 to 3. Column 0 stays empty,
              // which is the empty first entry in filterCells below.
              page->FieldGrid()->EndEdit(0, 1, "n");
              page->FieldGrid()->EndEdit(0, 2, ">");
              // Text against the INTEGER column n, which is meant to make the statement fail.
              page->FieldGrid()->EndEdit(0, 3, "six");
              page->ShowState();
            }),
      After(10,
            [&](wxDialog& shown) {
              EXPECT_TRUE(testing::WindowImage(shown, "filter_and_sort.png").IsOk());
              Press(shown, wxID_OK);
            }),
      After(5,
            [&](wxDialog& shown) {
              CSelectRecordsWindow* w = window(shown);
              ASSERT_NE(w, nullptr);
              // Exactly one message over the whole run, so neither the backward range nor the
              // quick search reported anything.
              ASSERT_EQ(messages.shown.size(), 1u);
              EXPECT_EQ(messages.shown[0].text, kFilterSqlErrorMessage);
              // After the failure the grid shows the whole table again, not the two records of the
              // quick search, and everything is selected.
              EXPECT_EQ(w->RecordGrid()->Grid()->GetNumberRows(), 12);
              EXPECT_EQ(w->RecordGrid()->Caption()->GetLabel(), "items");
              EXPECT_EQ(w->SelectionEdit()->GetValue(), "1-12");
              Press(shown, wxID_OK);
            }),
  });
  // Blocks until the last step presses OK. The script must also have finished, or a dialog closed
  // early would leave later checks unrun.
  EXPECT_TRUE(RunDialog(logic));
  EXPECT_TRUE(script.Finished());
  // The typed condition is kept although its statement failed, closed by an END entry.
  EXPECT_EQ(settings.filterCells, (std::vector<std::string>{"", "n", ">", "six", "", "END"}));
  EXPECT_EQ(settings.filterOn, 1);
  EXPECT_EQ(logic.m_useFilterStatement, 1);
  // With all 12 records selected the text is stored as All and not as 1-12.
  EXPECT_EQ(logic.m_selectionText, "All");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zt
