// The text Options page in a text object's sheet and the text pickers, worked with simulated clicks under a
// display. Leaves text_options_circular.png, symbol_ocr.png, insert_special_char_dblclick.png,
// number_words.png and insert_variables.png in the working folder.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/clipbrd.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <string>

#include "model/field_name_source.h"
#include "model/insert_special_char_dlg.h"
#include "model/insert_variables_dlg.h"
#include "model/label_object.h"
#include "pages/sheet/object_sheet_builder.h"
#include "pages/text/number_words_dlg.h"
#include "pages/text/symbol_dlg.h"
#include "platform/framework/dialog_runner.h"
#include "resources/command_ids.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/view/design_canvas_testing.h"

namespace zt {
namespace {

using testing::WaitFor;

// A real click (or double click) once the window there has seen the pointer; returns once it has handled it.
void ClickAt(wxPoint screen, bool twice = false) { EXPECT_TRUE(testing::ClickAtPoint(screen, twice)); }

// A button pressed as the script does it, and waited for until the dialog has handled the press: what is queued on
// the dialog after it runs after it.
void PressHandled(wxDialog& d, int buttonId) {
  testing::Press(d, buttonId);
  // The flag is shared with the queued call, so it still exists if the wait gives up and the call
  // runs later.
  auto handled = std::make_shared<bool>(false);
  // Queued calls run in order, so this one is reached only after what the press put on the
  // dialog's queue before it.
  d.GetEventHandler()->CallAfter([handled] { *handled = true; });
  EXPECT_TRUE(WaitFor("the dialog to handle the press", [&] { return *handled; }));
}

// Rows and columns count from 0, as in wxGrid itself.
bool GridCursorAt(wxGrid* grid, int row, int column) {
  return grid->GetGridCursorRow() == row && grid->GetGridCursorCol() == column;
}

// CellToRect gives the cell's place in the whole grid, scrolled or not. The scroll offset is taken
// off first, then the point is converted from the inner grid window, which excludes the labels, to
// the screen.
wxPoint CellCentre(wxGrid* grid, int row, int column) {
  const wxRect cell = grid->CellToRect(row, column);
  return grid->GetGridWindow()->ClientToScreen(grid->CalcScrolledPosition(cell.GetPosition()) +
                                               wxSize(cell.width / 2, cell.height / 2));
}

// Gives each test a running wx application with its settings folders inside a temporary folder.
// Members are destroyed in reverse order: the watchdog goes before the runtime, and the folder
// goes last, after the two variables that point into it.
class TextOptionsWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* argv[] = {"zentagra"};
    runtime = CWxRuntime::Open(1, argv);
    // A fatal failure here leaves SetUp at once, and gtest then does not run the test body.
    ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
    InstallObjectSheets();
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    watchdog = std::make_unique<testing::ModalWatchdog>();
  }
  testing::TempFolder temp;
  testing::ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  testing::ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  std::unique_ptr<CWxRuntime> runtime;
  std::unique_ptr<testing::ModalWatchdog> watchdog;
};

// Opens the property sheet on a text object with fit mode 1, clicks "Circular Text" and presses
// OK. The circle controls must replace the word wrap ones on the page, and mode 2 must reach the
// object.
TEST_F(TextOptionsWindowsTest, CircularTextShowsTheCircleGroup) {
  testing::DesignCanvas f({.title = "text options", .paperWidth = 4.0f, .paperHeight = 3.0f, .routeCommands = true});
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  text->left = 720, text->top = -720, text->width = 2880, text->height = -1440;
  text->textFitMode = 1;
  // Moving the unique_ptr into the list hands over ownership but leaves the object where it is, so
  // this reference stays good for the check at the end.
  CLabelObject& o = *text;
  f.view.State().objects.push_back(std::move(text));
  f.view.State().currentObject = 0;
  f.view.State().selection = {0};

  // Each of these starts at the value that fails its check below, so a script that stops early
  // cannot pass unnoticed.
  bool circleHiddenFirst = false, circleShownAfter = false, wrapShownAfter = true, checked = false;
  std::string tab;
  {
    // The script is set up before the command is sent, because the sheet is modal: the command
    // returns only after the script has pressed OK inside it.
    testing::ModalScript script({testing::OnDialog("Text Properties", 10, [&](wxDialog& d) {
      wxBookCtrlBase* book = static_cast<wxPropertySheetDialog&>(d).GetBookCtrl();
      // The page is looked up by its title, so the test does not depend on the order of the tabs.
      int options = -1;
      for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (book->GetPageText(i) == "Options") options = int(i);
      ASSERT_GE(options, 0);
      ASSERT_TRUE(testing::ShowsPage(book, size_t(options)));
      wxWindow* page = book->GetPage(size_t(options));
      tab = book->GetPageText(size_t(options)).utf8_string();
      wxWindow* angle = wxWindow::FindWindowByName("Start Angle", page);
      ASSERT_NE(angle, nullptr);
      circleHiddenFirst = !angle->IsShown();
      auto* circular = dynamic_cast<wxRadioButton*>(wxWindow::FindWindowByName("Circular Text", page));
      ASSERT_NE(circular, nullptr);
      // Aims 8 pixels in from the left edge at half height, which hits the radio mark however wide
      // the label makes the control.
      ClickAt(circular->GetScreenRect().GetLeftTop() + wxSize(8, circular->GetSize().y / 2));
      EXPECT_TRUE(WaitFor("the click to choose circular text and show its group",
                          [&] { return circular->GetValue() && angle->IsShown(); }));
      checked = circular->GetValue();
      circleShownAfter = angle->IsShown();
      wrapShownAfter = wxWindow::FindWindowByName("Word Wrap", page)->IsShown();
      testing::ScreenImage("text_options_circular.png");
      testing::Press(d, wxID_OK);
    })});
    EXPECT_TRUE(f.app->OnCmdMsg(ID_EDIT_PROPERTIES, nullptr));
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(tab, "Options");
  EXPECT_TRUE(circleHiddenFirst);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(circleShownAfter);
  EXPECT_FALSE(wrapShownAfter);
  EXPECT_EQ(o.textFitMode, 2);
  f.doc.SetModifiedFlag(false);
}

// First tries to insert an empty cell, which must leave the dialog open, then chooses a cell that
// holds a code. The status line and the values left in the logic object are checked after the
// dialog has closed.
TEST_F(TextOptionsWindowsTest, AnOcrCellShowsItsCode) {
  const std::vector<std::string> fonts = {"DejaVu Sans", "DejaVu Sans Mono"};
  const std::vector<uint8_t> charsets = {0, 0};
  CSymbolDlg dlg;
  dlg.SetFonts(&fonts, &charsets, "DejaVu Sans Mono");
  dlg.m_ocrKind = 23;
  std::string status, emptyStatus;
  bool stayedOpen = false;
  testing::ModalScript script({testing::OnDialog("Insert Symbol", 10, [&](wxDialog& d) {
    auto* grid = dynamic_cast<wxGrid*>(d.FindWindow(CSymbolDlg::kGridId));
    ASSERT_NE(grid, nullptr);
    ClickAt(CellCentre(grid, 6, 7));  // past the 25 codes
    // The window sets the status text while the grid is still announcing the move, so once the
    // cursor is there the label can be read.
    EXPECT_TRUE(WaitFor("the click to select the empty cell", [&] { return GridCursorAt(grid, 6, 7); }));
    emptyStatus = d.FindWindow(CSymbolDlg::kStatusId)->GetLabel().utf8_string();
    // The press must have been handled before IsModal is read, or the dialog would count as open
    // simply because nothing had happened yet.
    PressHandled(d, wxID_OK);
    stayedOpen = d.IsModal();
    ClickAt(CellCentre(grid, 2, 0));
    wxWindow* statusText = d.FindWindow(CSymbolDlg::kStatusId);
    // The status was empty for the cell before, so a text in it shows that this click has been
    // handled.
    EXPECT_TRUE(WaitFor("the click to select the third code and show its value",
                        [&] { return GridCursorAt(grid, 2, 0) && !statusText->GetLabel().empty(); }));
    status = d.FindWindow(CSymbolDlg::kStatusId)->GetLabel().utf8_string();
    testing::ScreenImage("symbol_ocr.png");
    testing::Press(d, wxID_OK);
  })});
  EXPECT_TRUE(RunDialog(dlg));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(emptyStatus, "");
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(status, "ASC Decimal Value (78)");
  // Decimal 78 is "N" in ASCII, so the code, the character and the status text must agree.
  EXPECT_EQ(dlg.m_chosenCode, 78);
  EXPECT_EQ(dlg.m_chosenCharacter, "N");
  EXPECT_EQ(dlg.m_chosenFont, "DejaVu Sans Mono");
}

// Rows count from 0, so row 3 is the fourth entry. It is expected to be ETX, which has code 3 in
// ASCII, after the codes 0, 1 and 2.
TEST_F(TextOptionsWindowsTest, ADoubleClickInTheSpecialCharactersReturnsItsName) {
  CInsertSpecialCharDlg dlg;
  dlg.m_symbology = 2;
  testing::ModalScript script({testing::OnDialog("Insert Special Character", 10, [&](wxDialog& d) {
    auto* list = dynamic_cast<wxListCtrl*>(d.FindWindow(CInsertSpecialCharDlg::kListId));
    ASSERT_NE(list, nullptr);
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(3, row));
    testing::ScreenImage("insert_special_char_dblclick.png");
    // Item rectangles are in the list's client area, header included.
    ClickAt(list->ClientToScreen(row.GetPosition() + wxSize(20, row.height / 2)), true);
  })});
  EXPECT_TRUE(RunDialog(dlg));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(dlg.m_chosenName, "ETX");
  EXPECT_EQ(dlg.m_chosenCode, 3);
}

TEST_F(TextOptionsWindowsTest, NumberToWordsCopiesToTheClipboard) {
  CNumberWordsDlg dlg;
  dlg.m_text = "One Hundred Twenty-Three Dollars and Forty-Five Cents";
  std::string copied;
  testing::ModalScript script({testing::OnDialog("Number to Words", 10, [&](wxDialog& d) {
    wxWindow* copy = d.FindWindow(CNumberWordsDlg::kCopyId);
    ASSERT_NE(copy, nullptr);
    ClickAt(copy->GetScreenRect().GetLeftTop() + copy->GetSize() / 2);
    // The clipboard read again until it holds the words; the check below says what it held last.
    WaitFor([&] {
      // Open fails while another program holds the clipboard; the round is then skipped and tried
      // again. Each successful Open is paired with a Close, so the clipboard is free between
      // rounds.
      if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data)) copied = data.GetText().utf8_string();
        wxTheClipboard->Close();
      }
      return copied == dlg.m_text;
    });
    testing::ScreenImage("number_words.png");
    // wxID_OK is the button labelled "Close".
    testing::Press(d, wxID_OK);
  })});
  dlg.DoModal();
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(copied, dlg.m_text);
}

// Supplies two fixed names and ignores the object, which is why the test can pass a null one. The
// spaces around "Code" are there to show that the dialog returns the name trimmed.
struct TwoNames : FieldNameSource {
  int32_t GetFieldNames(const CLabelObject*, std::vector<std::string>* names) const override {
    names->insert(names->end(), {"Price", "  Code  "});
    return 0;
  }
};

TEST_F(TextOptionsWindowsTest, InsertVariablesTakesTheDoubleClickedName) {
  TwoNames names;
  CInsertVariablesDlg dlg;
  dlg.SetSource(nullptr, &names);
  std::string header;
  testing::ModalScript script({testing::OnDialog("Insert Variables", 10, [&](wxDialog& d) {
    auto* grid = dynamic_cast<wxGrid*>(d.FindWindow(CInsertVariablesDlg::kGridId));
    ASSERT_NE(grid, nullptr);
    header = grid->GetColLabelValue(0).utf8_string();
    testing::ScreenImage("insert_variables.png");
    // Row 1 is the second name, "  Code  "; the double click is the script's last step and has to
    // end the dialog with a true result.
    ClickAt(CellCentre(grid, 1, 0), true);
  })});
  EXPECT_TRUE(dlg.DoModal());
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(header, "AvailableFields");
  EXPECT_EQ(dlg.m_chosenName, "Code");
}

}  // namespace
}  // namespace zt
