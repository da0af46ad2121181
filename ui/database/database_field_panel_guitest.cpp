// The database field child dialog laid over a page, and the Select Fields window, over a real SQLite file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/listctrl.h>
#include <wx/wx.h>

#include <algorithm>
#include <memory>

#include "database/database_field_dialog.h"
#include "database/insert_db_fields_dialog.h"
#include "database/select_fields_dialog.h"
#include "model/label_object.h"
#include "platform/framework/dialog_runner.h"
#include "testsupport/temp_folder.h"
#include "ui/database/database_field_panel.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/view/design_canvas_testing.h"

namespace zt {
namespace {

using D = CDatabaseDlg;

// Gives each test a label object whose connection points at a real table, and a page with a
// placeholder for the panel. The runtime is declared first, so it is the last member to be
// destroyed.
class DatabaseFieldPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* argv[] = {"zentagra"};
    m_runtime = CWxRuntime::Open(1, argv);
    ASSERT_NE(m_runtime, nullptr) << "no display: run under xvfb-run";
    // The file holds SQLite data although its name and the connection string below are those of a
    // Jet database. The tests get their field names from it.
    std::string path = m_folder / "parts.mdb";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The order of the columns sets the row numbers used in the tests: Lot is 0, Qty is 1 and Name
    // is 2.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Beta (Lot TEXT, Qty INTEGER, Name TEXT)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    m_object.kind = kindBarcode;
    m_object.connection.connectionString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path;
    m_object.connection.tableName = "Beta";
    m_frame = new wxFrame(nullptr, wxID_ANY, "Data", wxDefaultPosition, wxSize(640, 520));
    m_page = new wxPanel(m_frame);
    // The placeholder the panel is laid over. Its position is kept, and its size is replaced by
    // the panel's.
    new wxStaticText(m_page, 1201, "", wxPoint(10, 40), wxSize(50, 20));
  }
  void TearDown() override {
    // SetUp can stop before the frame is made. Destroy only schedules the deletion of a frame, so
    // the wait makes sure that the panel, which refers to m_logic, is gone before the fixture's
    // members are.
    if (!m_frame) return;
    m_frame->Destroy();
    EXPECT_TRUE(testing::WaitFor("the frame deleted", [this] {
      return std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), m_frame) == wxTopLevelWindows.end();
    }));
  }

  // The logic gets its object before the panel is created, because building the controls already
  // reads from it. The page owns the panel returned.
  CDatabaseFieldPanel* Show(int32_t mode) {
    m_logic.SetObject(&m_object, mode, 0);
    auto* panel = new CDatabaseFieldPanel(m_logic);
    EXPECT_TRUE(panel->CreateAtPlaceholder(m_page, 1201));
    // The counter is shared with the handler, which stays bound after this function has returned;
    // a plain local would be gone by then.
    auto paints = std::make_shared<int>(0);
    panel->Bind(wxEVT_PAINT, [paints](wxPaintEvent& e) {
      ++*paints;
      e.Skip();
    });
    m_frame->Show();
    EXPECT_TRUE(testing::WaitFor("the field panel shown and painted",
                                 [&] { return panel->IsShownOnScreen() && *paints > 0; }));
    return panel;
  }

  std::unique_ptr<CWxRuntime> m_runtime;
  testing::TempFolder m_folder;
  CLabelObject m_object;
  CDatabaseDlg m_logic;
  wxFrame* m_frame = nullptr;
  wxPanel* m_page = nullptr;
};

TEST_F(DatabaseFieldPanelTest, CombinedTextTakesTheChosenFieldAtTheCaret) {
  m_object.connection.fieldTextInUse = 1;
  m_object.connection.fieldText = "LOT-";
  CDatabaseFieldPanel* panel = Show(D::kBarcodeData);
  EXPECT_EQ(panel->GetPosition(), wxPoint(10, 40));
  EXPECT_EQ(m_page->FindWindow(1201)->GetSize(), panel->GetSize());
  EXPECT_FALSE(panel->FieldList()->IsShown());
  ASSERT_TRUE(panel->FieldTextEdit()->IsShown());
  // The list is filled even while the combined text mode hides it.
  EXPECT_EQ(panel->FieldList()->GetItemCount(), 3);
  EXPECT_EQ(panel->FieldTextEdit()->GetValue(), "LOT-");

  // Takes the place of the Select Fields window while it is in scope: it fills the dialog, picks
  // row 2, which is Name, and accepts.
  CScopedDialogRunner<SelectFieldsDlg> select([](SelectFieldsDlg& s) {
    s.OnInitDialog();
    s.Grid().selectedRow = 2;
    return s.OnOK();
  });
  // "LOT-" has four characters, so 4 to 4 is a caret at its end and the field lands there:
  // LOT-[[Name]].
  panel->FieldTextEdit()->SetSelection(4, 4);
  wxCommandEvent press(wxEVT_BUTTON, D::kInsertFields);
  press.SetEventObject(panel->FindWindow(D::kInsertFields));
  // ProcessEvent runs the whole handler before it returns, so the edit can be checked on the next
  // line.
  panel->FindWindow(D::kInsertFields)->GetEventHandler()->ProcessEvent(press);
  EXPECT_EQ(panel->FieldTextEdit()->GetValue(), "LOT-[[Name]]");
  panel->SaveToObject();
  EXPECT_EQ(m_object.connection.fieldText, "LOT-[[Name]]");
  EXPECT_EQ(m_object.connection.fieldTextInUse, 1);
}

TEST_F(DatabaseFieldPanelTest, ImageModeHidesTheFunctionAndASingleFieldChosenIsStoredAsItsReference) {
  m_object.kind = kindImage;
  m_object.connection.fieldTextInUse = 0;
  m_object.connection.fieldName = "Qty";
  CDatabaseFieldPanel* panel = Show(D::kImagePath);
  for (int id : {D::kApply, D::kFunctionText}) EXPECT_FALSE(panel->FindWindow(id)->IsShown()) << id;
  EXPECT_TRUE(panel->FieldList()->IsShown());
  EXPECT_FALSE(panel->FieldTextEdit()->IsShown());
  // The stored name Qty is found in the table and selected as row 1.
  EXPECT_EQ(panel->FieldList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
  // Shown and left as it was, the stored field stays as another writer stored it.
  panel->SaveToObject();
  EXPECT_EQ(m_object.connection.fieldText, "");
  EXPECT_EQ(m_object.connection.fieldName, "Qty");
  EXPECT_EQ(m_object.connection.fieldTextInUse, 0);
  // This changes the list control alone; the logic learns of it when SaveToObject reads the
  // controls. A changed row is then stored as the name, as the reference [[Name]] and with the
  // flag set to 1.
  panel->FieldList()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  panel->SaveToObject();
  EXPECT_EQ(m_object.connection.fieldText, "[[Name]]");
  EXPECT_EQ(m_object.connection.fieldName, "Name");
  EXPECT_EQ(m_object.connection.fieldTextInUse, 1);
}

TEST_F(DatabaseFieldPanelTest, SelectFieldsWindowInsertsTheSelectedRow) {
  // The names are given in the object here, and the window lists these two, not the three columns
  // of the table.
  m_object.connection.fieldNames = {"Lot", "Qty"};
  SelectFieldsDlg select;
  select.SetObject(&m_object, 0);
  testing::ModalScript script({[](wxDialog& d) {
    auto* list = dynamic_cast<wxListCtrl*>(d.FindWindow(SelectFieldsDlg::kGridId));
    // Nothing is selected or pressed until both names are in the list.
    if (!list || list->GetItemCount() != 2) return false;
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    testing::Press(d, wxID_OK);
    return true;
  }});
  EXPECT_TRUE(RunDialog(select));
  EXPECT_EQ(select.m_selectedName, "Qty");

  CInsertDBFieldsDlg insert;
  // An object without a connection makes the insert dialog show its message in place of fields,
  // and OK then leaves the chosen name empty.
  CLabelObject none;
  insert.SetObject(&none, nullptr);
  testing::ModalScript script2({[](wxDialog& d) {
    auto* message = d.FindWindow(CInsertDBFieldsDlg::kMessageId);
    if (!message || !message->GetLabel().StartsWith("No Database Defined")) return false;
    testing::Press(d, wxID_OK);
    return true;
  }});
  EXPECT_TRUE(insert.DoModal());
  EXPECT_EQ(insert.m_chosenName, "");
}

}  // namespace
}  // namespace zt
