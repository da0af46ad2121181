// The data source settings page and the data viewer under a display: the page per kind of source, Create with
// Define Fields, records typed into the new table, and a cancelled Define Fields. Leaves
// settings_access.png, settings_odbc.png, settings_oledb.png, settings_text.png, settings_text_fields.png,
// settings_excel2007.png, define_fields.png and view_data.png in the working folder.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/bookctrl.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/propdlg.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "database/database_settings.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/object_sheet.h"
#include "ui/database/database_settings_window.h"
#include "ui/database/view_data_window.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

using testing::After;
using testing::ModalScript;
using testing::Press;

// A click on a button of a page: queued on the page, where the button's event goes.
void Click(wxWindow* page, int id) {
  // The event goes on the heap because QueueEvent takes ownership of it. Queueing also lets the
  // script step that clicks return first; the handler, which may open another modal dialog, runs
  // from the event loop afterwards.
  auto* press = new wxCommandEvent(wxEVT_BUTTON, id);
  press->SetEventObject(page->FindWindow(id));
  page->GetEventHandler()->QueueEvent(press);
}

// Selecting an entry in code sends no event, so the change is built by hand and processed at once.
// When this returns the page has reacted, and a caller can check its controls on the next line.
// The list position comes from ListIndexFromKind, so the test does not depend on the order of the
// list.
void ChooseKind(CDatabaseSettingsWindow* page, int32_t kind) {
  auto* list = dynamic_cast<wxChoice*>(page->Item(kIdcDsSourceKind));
  list->SetSelection(DatabaseSettingsPS::ListIndexFromKind(kind));
  wxCommandEvent changed(wxEVT_CHOICE, kIdcDsSourceKind);
  changed.SetEventObject(list);
  changed.SetInt(list->GetSelection());
  list->GetEventHandler()->ProcessEvent(changed);
}

// SetCellValue on its own does not announce an edit, so the event that a finished cell edit would
// send is sent after it. The viewer steps further down set their cells without this helper.
void TypeCell(wxGrid* grid, int row, int col, const char* value) {
  grid->SetCellValue(row, col, value);
  wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row, col);
  grid->GetEventHandler()->ProcessEvent(changed);
}

// Gives null when the dialog on top is not the sheet, or when its first page is of another type.
// The steps use that to tell whether a dialog opened from the page has closed again.
CDatabaseSettingsWindow* SettingsPage(wxDialog& shown) {
  auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&shown);
  return sheet ? dynamic_cast<CDatabaseSettingsWindow*>(sheet->GetBookCtrl()->GetPage(0)) : nullptr;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so a deleted keep.mdb would fail the comparison just as an overwritten one would.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One modal sheet is driven from start to end. The steps run in order inside DoModal, each on the
// dialog it is handed: the sheet, then Define Fields, then the viewer, then the sheet again. They
// hold logic, folder and chosen by reference, so these are declared before the script. What the
// steps leave behind is checked after DoModal, first in the record and then in the database file.
TEST(DataSourcePages, EveryKindCreateAndTheViewer) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  // Whatever lands in this recorder is reported as a failure after the sheet closes, so the run
  // has to get by without one message to the user.
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);

  // mkdtemp writes the final name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char pattern[] = "/tmp/zt-dsp-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  // This file and the schema.ini section with its name feed the Text kind: the two Col lines
  // become two rows of the field grid, and ColNameHeader=TRUE ticks the header box.
  std::ofstream(folder + "/orders.csv") << "Code,Name\r\n1,Bolt\r\n";
  std::ofstream(folder + "/schema.ini") << "[orders.csv]\r\nColNameHeader=TRUE\r\nCol1=Code Long Width 4\r\nCol2=Name "
                                           "Text Width 30\r\n";
  // Not a database, just known bytes: they must still be there after Define Fields is cancelled.
  std::ofstream(folder + "/keep.mdb") << "precious";
  // The script answers the prompt with "labels" and no extension, so comparing filePath with this
  // path also checks that ".mdb" gets added.
  const std::string created = folder + "/labels.mdb";

  CConnectionRecord record;
  record.kind = connectionAccess;
  int32_t header = 0;
  DatabaseSettingsPS logic;
  // The logic gets the addresses of the record and the header flag, and the record is where the
  // outcome is read after DoModal. Both must live as long as the sheet.
  logic.SetObject(&record, &header, 0, nullptr);
  CObjectSheet sheet("CBarcodePropertySheet", "Database Connection Setup");
  sheet.AddPage("DatabaseSettingsPS", &logic);
  sheet.AddPageHandler([&] { return logic.OnKillActive(); }, nullptr);
  // The replaced file prompt reads this at the moment it is called, so a step sets it before its
  // click on Create is handled.
  std::string chosen;
  auto page = [](wxDialog& shown) { return SettingsPage(shown); };

  ModalScript script({
      After(10,
            [&](wxDialog& shown) {
              CDatabaseSettingsWindow* p = page(shown);
              ASSERT_NE(p, nullptr);
              // Answers the file prompt without a window: it accepts with the path in chosen and
              // ignores the suggestions passed to it.
              logic.m_promptFile = [&](bool, const std::string&, const std::string&, std::string& path) {
                path = chosen;
                return true;
              };
              EXPECT_TRUE(p->Item(kIdcDsCreate)->IsShown());
              EXPECT_TRUE(p->Item(kIdcDsUserId)->IsShown());
              EXPECT_TRUE(testing::WindowImage(shown, "settings_access.png").IsOk());
              ChooseKind(p, connectionOdbc);
              EXPECT_EQ(p->Item(kIdcDsFileLabel)->GetLabel(), "DSN Name");
              EXPECT_TRUE(p->Item(kIdcDsDsnName)->IsShown());
              EXPECT_FALSE(p->Item(kIdcDsFileName)->IsShown());
            }),
      After(5,
            [&](wxDialog& shown) {
              // The picture is taken one step after the kind was chosen, so the event loop has run
              // in between and the new layout can be painted. The other kinds are handled the same
              // way.
              EXPECT_TRUE(testing::WindowImage(shown, "settings_odbc.png").IsOk());
              ChooseKind(page(shown), connectionOleDb);
              EXPECT_TRUE(page(shown)->Item(kIdcDsConnectionText)->IsShown());
              EXPECT_EQ(page(shown)->Item(kIdcDsBrowse)->GetLabel(), "Build");
            }),
      After(5,
            [&](wxDialog& shown) {
              EXPECT_TRUE(testing::WindowImage(shown, "settings_oledb.png").IsOk());
              ChooseKind(page(shown), connectionExcel2007);
              EXPECT_TRUE(page(shown)->Item(kIdcDsExcel2007Note)->IsShown());
              EXPECT_TRUE(page(shown)->Item(kIdcDsExcelHeader)->IsShown());
              EXPECT_FALSE(page(shown)->Item(kIdcDsCreate)->IsShown());
            }),
      After(5,
            [&](wxDialog& shown) {
              EXPECT_TRUE(testing::WindowImage(shown, "settings_excel2007.png").IsOk());
              CDatabaseSettingsWindow* p = page(shown);
              ChooseKind(p, connectionText);
              // typing the path reads its schema.ini section
              dynamic_cast<wxTextCtrl*>(p->Item(kIdcDsFileName))->SetValue(folder + "/orders.csv");
              // SetValue sends a text event, as typing does, where ChangeValue would not. The page
              // has therefore handled the path before these checks.
              EXPECT_TRUE(p->Item(kIdcDsTextHeader)->IsShown());
              EXPECT_TRUE(dynamic_cast<wxCheckBox*>(p->Item(kIdcDsTextHeader))->GetValue());
              EXPECT_FALSE(p->Item(kIdcDsUserId)->IsShown());
              EXPECT_EQ(p->FieldGrid().Grid()->GetNumberRows(), 2);
            }),
      After(5,
            [&](wxDialog& shown) {
              EXPECT_TRUE(testing::WindowImage(shown, "settings_text.png").IsOk());
              // The field grid sits on the second tab, so it is brought to the front here and
              // checked and pictured in the next step.
              auto* tabs = dynamic_cast<wxNotebook*>(page(shown)->Item(kIdcDsTextTabs));
              tabs->SetSelection(1);
            }),
      After(5,
            [&](wxDialog& shown) {
              CDatabaseSettingsWindow* p = page(shown);
              EXPECT_TRUE(p->FieldGrid().Grid()->IsShown());
              // Rows count from 0, so row 1 is the Col2 line of schema.ini.
              EXPECT_EQ(p->FieldGrid().Grid()->GetCellValue(1, 0), "Name");
              EXPECT_TRUE(testing::WindowImage(shown, "settings_text_fields.png").IsOk());
              ChooseKind(p, connectionAccess);
              // Names an existing file, so this Create would replace it.
              chosen = folder + "/keep.mdb";
              Click(p, kIdcDsCreate);
            }),
      // Define Fields cancelled: the file to replace stays
      After(5,
            [&](wxDialog& shown) {
              EXPECT_EQ(shown.GetTitle(), "Define Fields");
              Press(shown, wxID_CANCEL);
            }),
      After(5,
            [&](wxDialog& shown) {
              // A page found here means that Define Fields has closed and the sheet is on top
              // again.
              ASSERT_NE(page(shown), nullptr);
              EXPECT_EQ(ReadAll(folder + "/keep.mdb"), "precious");
              chosen = folder + "/labels";
              Click(page(shown), kIdcDsCreate);
            }),
      After(5,
            [&](wxDialog& shown) {
              ASSERT_EQ(shown.GetTitle(), "Define Fields");
              auto* grid = dynamic_cast<wxGrid*>(shown.FindWindow(1164));
              ASSERT_NE(grid, nullptr);
              // A new table starts with one field already filled in: Field1, Text, 200.
              ASSERT_EQ(grid->GetNumberRows(), 1);
              EXPECT_EQ(grid->GetCellValue(0, 0), "Field1");
              EXPECT_EQ(grid->GetCellValue(0, 1), "Text");
              EXPECT_EQ(grid->GetCellValue(0, 2), "200");
              TypeCell(grid, 0, 0, "Name");
              TypeCell(grid, 0, 2, "300");
              // Two inserts on top of the first row make the three rows that the next step
              // expects. That step fills them, once the presses have been handled.
              Press(shown, kIdcSchemaInsert);
              Press(shown, kIdcSchemaInsert);
            }),
      After(5,
            [&](wxDialog& shown) {
              auto* grid = dynamic_cast<wxGrid*>(shown.FindWindow(1164));
              ASSERT_EQ(grid->GetNumberRows(), 3);
              TypeCell(grid, 1, 0, "Notes");
              // The type names chosen here come back as ADO types at the end: Text as adVarWChar,
              // Memo as adLongVarWChar and Currency as adCurrency.
              TypeCell(grid, 1, 1, "Memo");
              TypeCell(grid, 2, 0, "Price");
              TypeCell(grid, 2, 1, "Currency");
              EXPECT_TRUE(testing::WindowImage(shown, "define_fields.png").IsOk());
              // Accepting the fields creates the table, and the viewer then opens on it to take
              // records.
              Press(shown, wxID_OK);
            }),
      After(10,
            [&](wxDialog& shown) {
              auto* viewer = dynamic_cast<CViewDataWindow*>(&shown);
              ASSERT_NE(viewer, nullptr);
              EXPECT_EQ(shown.GetTitle(), "Add Records");
              wxGrid* grid = viewer->RecordGrid()->Grid();
              // no records yet: only the row that takes a new one
              ASSERT_EQ(grid->GetNumberRows(), 1);
              EXPECT_TRUE(grid->IsEditable());
              grid->SetCellValue(0, 0, "Bolt");
            }),
      After(5,
            [&](wxDialog& shown) {
              auto* viewer = dynamic_cast<CViewDataWindow*>(&shown);
              wxGrid* grid = viewer->RecordGrid()->Grid();
              // Filling the blank row made it a record and a new blank row followed, so one record
              // shows as two rows.
              ASSERT_EQ(grid->GetNumberRows(), 2);
              EXPECT_EQ(grid->GetCellValue(0, 0), "Bolt");
              // Column 2 is Price, the third field defined. The amount is read back from the file
              // at the end.
              grid->SetCellValue(0, 2, "2.5");
            }),
      After(5,
            [&](wxDialog& shown) {
              auto* viewer = dynamic_cast<CViewDataWindow*>(&shown);
              EXPECT_EQ(viewer->RecordGrid()->Grid()->GetCellValue(0, 2), "2.5");
              // The first number picks the table and the second a field of it: field 1 is Notes,
              // and the next step finds the Fields tab showing with row 1 coloured. With the table
              // alone, as in the later call, the view goes back to the records.
              viewer->SelectItem(0, 1);
            }),
      After(5,
            [&](wxDialog& shown) {
              auto* viewer = dynamic_cast<CViewDataWindow*>(&shown);
              EXPECT_EQ(viewer->Tabs()->GetPageText(0), "Fields");
              EXPECT_TRUE(viewer->FieldsGrid()->IsShown());
              EXPECT_EQ(viewer->FieldsGrid()->GetCellValue(1, 0), "Notes");
              EXPECT_EQ(viewer->FieldsGrid()->GetCellBackgroundColour(1, 0), wxColour(150, 150, 225));
              viewer->SelectItem(0);
            }),
      After(5,
            [&](wxDialog& shown) {
              EXPECT_TRUE(testing::WindowImage(shown, "view_data.png").IsOk());
              Press(shown, wxID_OK);
            }),
      After(5,
            [&](wxDialog& shown) {
              ASSERT_NE(page(shown), nullptr);
              // OK on the sheet itself ends DoModal with true.
              Press(shown, wxID_OK);
            }),
  });
  // An ASSERT inside a step leaves only that step's lambda, not the test, so Finished is checked
  // as well to be sure that the script ran to its end.
  EXPECT_TRUE(sheet.DoModal());
  EXPECT_TRUE(script.Finished());
  for (const auto& m : messages.shown) ADD_FAILURE() << "unexpected message: " << m.text;
  EXPECT_EQ(record.kind, connectionAccess);
  EXPECT_EQ(record.filePath, created);
  EXPECT_NE(record.connectionString.find(created), std::string::npos);

  CAdoDatabase db;
  // Opened anew through the connection string from the record, so the checks below read what was
  // stored and not what a window still holds.
  ASSERT_TRUE(db.Open(record.connectionString));
  CAdoRecordset rs(&db);
  // Table1 is the name the table got without the script typing one.
  ASSERT_TRUE(rs.Open("Table1", 2));
  const std::pair<const char*, int16_t> fields[] = {
      {"Name", adVarWChar}, {"Notes", adLongVarWChar}, {"Price", adCurrency}};
  // The count is asserted first because the loop indexes the array of three expected fields.
  ASSERT_EQ(rs.GetFieldCount(), 3);
  for (int i = 0; i < 3; ++i) {
    CAdoFieldInfo info;
    ASSERT_TRUE(rs.GetFieldInfoByIndex(i, &info));
    EXPECT_EQ(info.name, fields[i].first);
    EXPECT_EQ(info.type, fields[i].second) << info.name;
  }
  ASSERT_EQ(rs.GetRecordCount(), 1u);
  rs.MoveFirst();
  std::string name;
  CurrencyValue price;
  EXPECT_TRUE(rs.GetFieldText("Name", name));
  EXPECT_EQ(name, "Bolt");
  EXPECT_TRUE(rs.GetFieldCurrency("Price", price));
  // A currency value is a whole number of ten-thousandths: 2.5 times 10000 is 25000.
  EXPECT_EQ(price.value, 25000);
  // The recordset is closed before the database it reads from, and both before their folder is
  // deleted.
  rs.Close();
  db.Close();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zt
