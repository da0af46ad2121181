// The text schema pages under a display: the Text File Schema sheet of the Advanced button (Number, Currency,
// Date/Time) and the Format, Fields and Preview pages in a sheet of their own. Leaves schema_number.png,
// schema_currency.png, schema_date.png, schema_format.png, schema_fields.png and schema_preview.png in the
// working folder.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/bookctrl.h>
#include <wx/grid.h>
#include <wx/propdlg.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "database/database_settings.h"
#include "database/text_schema_pages.h"
#include "platform/core/user_messages.h"
#include "platform/framework/object_sheet.h"
#include "ui/database/database_settings_window.h"
#include "ui/database/record_grid_window.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

using testing::After;
using testing::ModalScript;
using testing::Press;

// Null for another kind of dialog or an index past the last page, so callers can assert on it
// before using the page.
wxWindow* Page(wxDialog& shown, size_t index) {
  auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&shown);
  if (!sheet || index >= sheet->GetBookCtrl()->GetPageCount()) return nullptr;
  return sheet->GetBookCtrl()->GetPage(index);
}

void ShowPage(wxDialog& shown, size_t index) {
  // SetSelection sends the page change events, as a click on the tab would. The cast to a
  // reference throws if the dialog isn't a sheet.
  dynamic_cast<wxPropertySheetDialog&>(shown).GetBookCtrl()->SetSelection(index);
}

// Picks an item as a user would. The assertion leaves just this helper, so the calling step runs
// on after a failure here.
void Choose(wxWindow* page, int id, int item) {
  auto* list = dynamic_cast<wxChoice*>(page->FindWindow(id));
  ASSERT_NE(list, nullptr) << id;
  list->SetSelection(item);
  // wxChoice sends nothing when its selection is set by code, so the event is made by hand and
  // handled before the call returns.
  wxCommandEvent changed(wxEVT_CHOICE, id);
  changed.SetEventObject(list);
  changed.SetInt(item);
  list->GetEventHandler()->ProcessEvent(changed);
}

std::string Label(wxWindow* page, int id) {
  wxWindow* w = page->FindWindow(id);
  // A missing control gives a text that no check expects, so the test fails with a readable
  // message and doesn't crash.
  return w ? w->GetLabel().utf8_string() : "<none>";
}

std::string ReadAll(const std::string& path) {
  // Binary keeps the line ends as written. A file that can't be opened gives an empty string, and
  // the searches in it then fail.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test a display, a folder with a small CSV file and its schema.ini, and a recorder for
// user messages. Any message recorded during a test counts as a failure in TearDown.
class SchemaPages : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime = CWxRuntime::Open(1, argv);
    ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
    // Without the handlers wxWidgets can't write the PNG pictures.
    wxInitAllImageHandlers();
    char pattern[] = "/tmp/zt-schema-XXXXXX";
    folder = mkdtemp(pattern);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a test reads it. It has one header line and two records.
    std::ofstream(folder + "/orders.csv") << "Code,Name\r\n1,Bolt\r\n2,Nut\r\n";
    // The section is named after the data file. The tests start from this state: comma separated,
    // with a header, a number column 4 wide and a text column 30 wide.
    std::ofstream(folder + "/schema.ini") << "[orders.csv]\r\nColNameHeader=TRUE\r\nFormat=CSVDelimited\r\n"
                                             "Col1=Code Long Width 4\r\nCol2=Name Text Width 30\r\n";
  }
  void TearDown() override {
    for (const auto& m : messages.shown) ADD_FAILURE() << "unexpected message: " << m.text;
    std::filesystem::remove_all(folder);
  }

  // Declared before runtime and so destroyed after it, which keeps the argument array valid for as
  // long as the runtime exists.
  const char* argv[1] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime;
  CRecordingMessages messages;
  // Must follow messages: members are destroyed in reverse order, so this one goes before the
  // recorder it refers to.
  ScopedUserMessages scoped{messages};
  std::string folder;
};

TEST_F(SchemaPages, TheTextFileSchemaSheetWritesWhatItsPagesShow) {
  CConnectionRecord record;
  record.kind = connectionText;
  int32_t header = 0;
  DatabaseSettingsPS settings;
  settings.SetObject(&record, &header, 0, nullptr);
  // Written into the logic's control state directly; the settings window itself is never opened in
  // this test.
  settings.Ctl(kIdcDsFileName).text = folder + "/orders.csv";
  // Set up before OnAdvanced, which returns only after the sheet has closed.
  ModalScript script({
      After(10,
            [&](wxDialog& shown) {
              EXPECT_EQ(shown.GetTitle(), "Text File Schema");
              wxWindow* number = Page(shown, 0);
              ASSERT_NE(number, nullptr);
              EXPECT_FALSE(number->FindWindow(kIdcSchemaNumberOther)->IsShown());
              // Item 3 is the one that brings up the edit for a symbol of one's own, hidden until
              // then.
              Choose(number, kIdcSchemaNumberSymbol, 3);
              EXPECT_TRUE(number->FindWindow(kIdcSchemaNumberOther)->IsShown());
              // SetValue, unlike ChangeValue, sends a text event, and that lets the page redraw
              // its sample with the new symbol.
              dynamic_cast<wxTextCtrl*>(number->FindWindow(kIdcSchemaNumberOther))->SetValue(";");
              // A search backwards from position 0 can only match at the start, so this checks how
              // the label begins. What follows the number is left open.
              EXPECT_EQ(Label(number, kIdcSchemaSample).rfind("1234567;89", 0), 0u) << Label(number, kIdcSchemaSample);
              EXPECT_TRUE(testing::WindowImage(shown, "schema_number.png").IsOk());
              // The next step waits some ticks, so the new page is drawn before it is checked and
              // pictured.
              ShowPage(shown, 1);
            }),
      After(5,
            [&](wxDialog& shown) {
              // Nothing has been changed on this page, so these are its starting formats: the
              // symbol follows a positive amount, while a negative one stands in brackets with the
              // symbol in front.
              EXPECT_EQ(Label(Page(shown, 1), kIdcSchemaSample),
                        "Positive Format : 1,234,567.89$       Negative Format : ($1,234,567.89)");
              EXPECT_TRUE(testing::WindowImage(shown, "schema_currency.png").IsOk());
              ShowPage(shown, 2);
            }),
      After(5,
            [&](wxDialog& shown) {
              wxWindow* date = Page(shown, 2);
              // M.d.yyyy HH:nn, rendered with minutes
              Choose(date, kIdcSchemaDateList, 15);
              auto* pattern = dynamic_cast<wxTextCtrl*>(date->FindWindow(kIdcSchemaDatePattern));
              EXPECT_EQ(pattern->GetValue(), "M.d.yyyy HH:nn");
              EXPECT_TRUE(testing::WindowImage(shown, "schema_date.png").IsOk());
              // OK is pressed on the last page, yet the changes made on the first must be saved as
              // well.
              Press(shown, wxID_OK);
            }),
  });
  settings.OnAdvanced();
  EXPECT_TRUE(script.Finished());
  std::string schema = ReadAll(folder + "/schema.ini");
  EXPECT_NE(schema.find("DecimalSymbol=;"), std::string::npos) << schema;
  EXPECT_NE(schema.find("DateTimeFormat=M.d.yyyy HH:nn"), std::string::npos) << schema;
  // This page was only looked at, and its value is still written.
  EXPECT_NE(schema.find("CurrencySymbol=$"), std::string::npos) << schema;
}

TEST_F(SchemaPages, FormatFieldsAndPreviewPages) {
  CSchemaTextFormat format;
  CSchemaFields fields;
  CSchemaPreview preview;
  // Each page works on the same folder and file, so all three refer to the same section of
  // schema.ini.
  for (CSchemaPage* page : std::initializer_list<CSchemaPage*>{&format, &fields, &preview})
    page->SetFile(folder, "orders.csv");
  // Run before DoModal, so the state of these two pages is loaded by the time the sheet is shown.
  format.OnInitDialog();
  fields.OnInitDialog();
  // The class names given to AddPage are the keys under which the page windows are registered. A
  // name without a window would cancel the sheet, and DoModal would return false.
  CObjectSheet sheet("CBarcodePropertySheet", "Text File Schema");
  sheet.AddPage("CSchemaTextFormat", &format);
  sheet.AddPage("CSchemaFields", &fields);
  sheet.AddPage("CSchemaPreview", &preview);
  // Format and Fields have something to save; Preview gets no handler.
  sheet.AddPageHandler(nullptr, [&] { format.OnOK(); });
  sheet.AddPageHandler(nullptr, [&] { fields.OnOK(); });
  ModalScript script({
      After(10,
            [&](wxDialog& shown) {
              wxWindow* page = Page(shown, 0);
              ASSERT_NE(page, nullptr);
              // The starting values come from schema.ini: CSVDelimited is item 0, and
              // ColNameHeader=TRUE ticks the box.
              EXPECT_EQ(dynamic_cast<wxChoice*>(page->FindWindow(kIdcSchemaFormat))->GetSelection(), 0);
              EXPECT_TRUE(dynamic_cast<wxCheckBox*>(page->FindWindow(kIdcSchemaHeader))->GetValue());
              EXPECT_FALSE(page->FindWindow(kIdcSchemaRowsTerminated)->IsShown());
              // The row terminator option belongs to fixed length alone: it appears here and must
              // go again when Tab is chosen. Tab is the format that stays.
              Choose(page, kIdcSchemaFormat, 3);  // Fixed Length
              EXPECT_TRUE(page->FindWindow(kIdcSchemaRowsTerminated)->IsShown());
              Choose(page, kIdcSchemaFormat, 1);  // Tab
              EXPECT_FALSE(page->FindWindow(kIdcSchemaRowsTerminated)->IsShown());
              // Item 3 brings up the edit for another qualifier. Item 1 is then chosen as the
              // final value, before the picture is taken.
              Choose(page, kIdcSchemaQualifier, 3);
              EXPECT_TRUE(page->FindWindow(kIdcSchemaOtherQualifier)->IsShown());
              Choose(page, kIdcSchemaQualifier, 1);
              EXPECT_TRUE(testing::WindowImage(shown, "schema_format.png").IsOk());
              ShowPage(shown, 1);
            }),
      After(5,
            [&](wxDialog& shown) {
              // Looked up from the page and not from the sheet, because the Preview page has a
              // window with the same id.
              auto* grid = dynamic_cast<wxGrid*>(Page(shown, 1)->FindWindow(1164));
              ASSERT_NE(grid, nullptr);
              ASSERT_EQ(grid->GetNumberRows(), 2);
              // Row 1 is the Col2 line of schema.ini, with its name in column 0 and its width in
              // column 2.
              EXPECT_EQ(grid->GetCellValue(1, 0), "Name");
              EXPECT_EQ(grid->GetCellValue(1, 2), "30");
              auto* insert = new wxCommandEvent(wxEVT_BUTTON, kIdcSchemaInsert);
              // QueueEvent takes ownership of the event, hence the new, and handles it after this
              // step has returned. That is why the added row is checked in the next step.
              Page(shown, 1)->GetEventHandler()->QueueEvent(insert);
            }),
      After(5,
            [&](wxDialog& shown) {
              auto* grid = dynamic_cast<wxGrid*>(Page(shown, 1)->FindWindow(1164));
              ASSERT_EQ(grid->GetNumberRows(), 3);
              // The new field goes to the end and is named after its place, the third.
              EXPECT_EQ(grid->GetCellValue(2, 0), "Field3");
              EXPECT_TRUE(testing::WindowImage(shown, "schema_fields.png").IsOk());
              ShowPage(shown, 2);
            }),
      After(5,
            [&](wxDialog& shown) {
              // Here the id belongs to the whole record panel, caption included, and not to a bare
              // wxGrid as on the Fields page.
              auto* records = dynamic_cast<CRecordGridWindow*>(Page(shown, 2)->FindWindow(1164));
              ASSERT_NE(records, nullptr);
              wxGrid* grid = records->Grid();
              // Two rows for three lines in the file: the header line gives the column names and
              // isn't counted as a record.
              ASSERT_EQ(grid->GetNumberRows(), 2);
              // Still split at the comma, although the first page now says Tab.
              EXPECT_EQ(grid->GetCellValue(1, 1), "Nut");
              // The panel starts read-only and stays so until it is given an editor.
              EXPECT_FALSE(grid->IsEditable());
              EXPECT_EQ(records->Caption()->GetLabel(), "orders.csv");
              EXPECT_TRUE(testing::WindowImage(shown, "schema_preview.png").IsOk());
              Press(shown, wxID_OK);
            }),
  });
  // True needs both a window for each page and the OK of the last step.
  EXPECT_TRUE(sheet.DoModal());
  EXPECT_TRUE(script.Finished());
  std::string schema = ReadAll(folder + "/schema.ini");
  // Tab, chosen on the first page, replaces CSVDelimited.
  EXPECT_NE(schema.find("Format=TabDelimited"), std::string::npos) << schema;
  // The inserted field is saved with the type and width it was created with, Text and 200, as the
  // test never edits them.
  EXPECT_NE(schema.find("Col3=Field3 Text Width 200"), std::string::npos) << schema;
}

}  // namespace
}  // namespace zt
