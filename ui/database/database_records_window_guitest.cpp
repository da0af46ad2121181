// The record source page under a display over a real SQLite file: the single-table page with a query typed
// and checked at OK, and the multi-table page filling a link. Leaves records_single.png and records_multi.png
// in the working folder.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/bookctrl.h>
#include <wx/listctrl.h>
#include <wx/propdlg.h>
#include <wx/wx.h>

#include <memory>
#include <optional>

#include "database/database_records_page.h"
#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "platform/framework/object_sheet.h"
#include "testsupport/temp_folder.h"
#include "ui/database/database_records_window.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

using testing::After;
using testing::ModalScript;
using testing::Press;

// Finds the page inside the dialog a script step is given. Index 0 is right because both tests add
// their page before anything else. Either cast gives null when the dialog is of another kind, so
// the callers can assert on the pointer.
CDatabaseRecordsWindow* RecordsPage(wxDialog& shown) {
  auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&shown);
  return sheet ? dynamic_cast<CDatabaseRecordsWindow*>(sheet->GetBookCtrl()->GetPage(0)) : nullptr;
}

// Delivers a command event as if the user had worked the control. The tests need it because
// SetValue on a check box or radio button raises no event. ProcessEvent runs the handlers before
// it returns, so the expectations can follow at once.
void Send(wxWindow* control, wxEventType type) {
  wxCommandEvent event(type, control->GetId());
  event.SetEventObject(control);
  control->GetEventHandler()->ProcessEvent(event);
}

// Gives each test a running wx, a SQLite file and recorded messages. Members are destroyed from
// the last to the first: scoped goes while messages still exists, and the runtime goes after
// everything built on it except argv.
class RecordsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime = CWxRuntime::Open(1, argv);
    ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
    // after the runtime, which installs the message boxes
    scoped.emplace(messages);
    // The name and the connection string below are those of an Access file, but sqlite3_open
    // creates it, so its content is SQLite.
    std::string path = folder / "parts.mdb";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // bins is created last, yet the first test expects it at index 0 of the table list, so the
    // tests rely on an order other than that of creation.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE parts (Code TEXT, Name TEXT); INSERT INTO parts VALUES ('A1', 'Bolt');"
                           "CREATE TABLE makers (Maker TEXT); CREATE TABLE bins (Bin INTEGER, Row INTEGER);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    object.connection.connectionString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path;
  }

  const char* argv[1] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime;
  testing::TempFolder folder;
  CLabelObject object;
  CRecordingMessages messages;
  std::optional<ScopedUserMessages> scoped;
};

// Switches from a table to a typed query, inserts a variable into it and checks what OK stores in
// the object.
TEST_F(RecordsWindow, QueryTypedAndCheckedAtOk) {
  CDatabaseRecordsPS logic;
  // The callback stands for the choice of a variable: the name it fills in comes out as [[Code]]
  // in the query.
  logic.SetObject(&object, "", "", [](std::string& name) {
    name = "Code";
    return true;
  });
  logic.OnInitDialog();
  CObjectSheet sheet("CBarcodePropertySheet", "Database Connection Setup");
  sheet.AddPage("CDatabaseRecordsPS", &logic);
  // The chain stops at the first step that returns false, so OnWizardFinish is reached only with
  // the tables present and the record source valid.
  sheet.AddPageHandler(
      [&] { return logic.CheckTablesPresent() && logic.ValidateRecordSource() && logic.OnWizardFinish(); }, nullptr);
  // The script must exist before DoModal, which blocks until its steps have closed the sheet.
  ModalScript script({
      After(10,
            [&](wxDialog& shown) {
              CDatabaseRecordsWindow* page = RecordsPage(shown);
              ASSERT_NE(page, nullptr);
              ASSERT_TRUE(page->Activate());
              auto* tables = dynamic_cast<wxChoice*>(page->Item(kIdcDrTableList));
              ASSERT_EQ(tables->GetCount(), 3u);
              EXPECT_EQ(tables->GetString(0), "bins");
              EXPECT_EQ(tables->GetSelection(), 0);
              EXPECT_FALSE(page->Item(kIdcDrAvailable)->IsShown());
              auto* query = dynamic_cast<wxRadioButton*>(page->Item(kIdcDrFromQuery));
              query->SetValue(true);
              Send(query, wxEVT_RADIOBUTTON);
              EXPECT_TRUE(page->Item(kIdcDrSqlText)->IsEnabled());
              EXPECT_FALSE(page->Item(kIdcDrTableList)->IsEnabled());
              auto* selectRow = dynamic_cast<wxCheckBox*>(page->Item(kIdcDrSelectRow));
              selectRow->SetValue(true);
              Send(selectRow, wxEVT_CHECKBOX);
              EXPECT_TRUE(page->Item(kIdcDrInsertVariable)->IsEnabled());
              auto* sql = dynamic_cast<wxTextCtrl*>(page->Item(kIdcDrSqlText));
              sql->SetValue("SELECT Name FROM parts WHERE Code =");
              // The variable goes in at the caret, so the caret is put behind the text. "Code ="
              // then becomes "Code = [[Code]] ", with a blank on both sides.
              sql->SetInsertionPointEnd();
              Send(page->Item(kIdcDrInsertVariable), wxEVT_BUTTON);
              EXPECT_EQ(sql->GetValue(), "SELECT Name FROM parts WHERE Code = [[Code]] ");
              EXPECT_TRUE(testing::WindowImage(shown, "records_single.png").IsOk());
              Press(shown, wxID_OK);
            }),
  });
  EXPECT_TRUE(sheet.DoModal());
  EXPECT_EQ(object.connection.recordSource, 1);
  EXPECT_EQ(object.databaseOption, 1);
  EXPECT_EQ(object.connection.sqlText, "SELECT Name FROM parts WHERE Code = [[Code]] ");
  // The field names are the columns of the query, not of the table: parts has Code and Name, the
  // query returns Name alone.
  EXPECT_EQ(object.connection.fieldNames, std::vector<std::string>{"Name"});
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecordsWindow, MultiTableFillsTheLink) {
  CDatabaseRecordsPS logic;
  logic.SetObject(&object, "", "", {});
  // Set ahead of OnInitDialog so that the mode is already in place when the logic initialises.
  logic.m_multiTable = 1;
  logic.OnInitDialog();
  CObjectSheet sheet("CBarcodePropertySheet", "Database Connection Setup");
  sheet.AddPage("CDatabaseRecordsPS", &logic);
  sheet.AddPageHandler([&] { return logic.OnWizardFinish(); }, nullptr);
  ModalScript script({
      After(10,
            [&](wxDialog& shown) {
              CDatabaseRecordsWindow* page = RecordsPage(shown);
              ASSERT_NE(page, nullptr);
              ASSERT_TRUE(page->Activate());
              auto* available = dynamic_cast<wxListCtrl*>(page->Item(kIdcDrAvailable));
              EXPECT_TRUE(available->IsShown());
              EXPECT_FALSE(page->Item(kIdcDrSqlText)->IsShown());
              ASSERT_EQ(available->GetItemCount(), 3);
              // OK with nothing chosen: refused with the message, the sheet stays
              Press(shown, wxID_OK);
            }),
      // the refusal comes once the queued press has been handled
      [&, left = 200](wxDialog& shown) mutable {
        // Returning false asks for the step to be run again. After 199 such returns the 200th call
        // goes on without a message, and the size check below then fails instead of the script
        // waiting for ever.
        if (messages.shown.empty() && --left > 0) return false;
        // The ASSERT macros need a function that returns void, while this step returns bool.
        // Failing one leaves just this inner lambda, so OK is still pressed afterwards.
        [&] {
          CDatabaseRecordsWindow* page = RecordsPage(shown);
          auto* available = dynamic_cast<wxListCtrl*>(page->Item(kIdcDrAvailable));
          auto* toUse = dynamic_cast<wxListCtrl*>(page->Item(kIdcDrToUse));
          ASSERT_EQ(messages.shown.size(), 1u);
          EXPECT_EQ(messages.shown[0].text, "No tables selected.");
          long parts = available->FindItem(-1, "parts");
          ASSERT_GE(parts, 0);
          available->SetItemState(parts, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
          Send(page->Item(kIdcDrAdd), wxEVT_BUTTON);
          // The add moves the table instead of copying it: three available tables become two, and
          // one is in use.
          EXPECT_EQ(toUse->GetItemCount(), 1);
          EXPECT_EQ(available->GetItemCount(), 2);
          EXPECT_TRUE(testing::WindowImage(shown, "records_multi.png").IsOk());
        }();
        Press(shown, wxID_OK);
        return true;
      },
  });
  EXPECT_TRUE(sheet.DoModal());
  EXPECT_EQ(logic.Link().tableList, std::vector<std::string>{"parts"});
  EXPECT_EQ(logic.Link().record.fieldNames, (std::vector<std::string>{"Code", "Name"}));
  // This list runs parallel to the field names: Code and Name each have their table at the same
  // index.
  EXPECT_EQ(logic.Link().fieldTableList, (std::vector<std::string>{"parts", "parts"}));
}

}  // namespace
}  // namespace zt
