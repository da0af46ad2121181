// The Human Readable and Dimension pages of a Code 39 barcode and the Dimension page of a PDF417 in millimetres,
// changed with real widgets in the design view's Properties sheet; OK leaves the values in the object. The OCR
// popup is opened with the button and dismissed with the Escape key of the X server.
// Leaves "barcode_human_readable_page.png", "barcode_ocr_menu.png", "barcode_dimension_page.png" and
// "barcode_dimension_pdf417.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/combobox.h>
#include <wx/propdlg.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <string>

#include "barcode/symbology_table.h"
#include "pages/sheet/object_sheet_builder.h"
#include "testsupport/temp_folder.h"
#include "ui/controls/numeric_edit.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/popup_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/framework/window_test_toolkit_testing.h"
#include "ui/view/design_canvas_testing.h"
#include "ui/view/label_canvas.h"
#include "view/label_view.h"

namespace zt {
namespace {

// Searches the whole dialog, hidden pages and controls included. Gives null when there is no such
// name or the control is of another type.
template <class T>
T* Named(wxWindow& parent, const char* name) {
  return dynamic_cast<T*>(wxWindow::FindWindowByName(name, &parent));
}

void Click(wxCheckBox* box) { EXPECT_TRUE(testing::ClickToggles(box)); }

// Replaces an edit's text by typing, then leaves it with Tab.
void Type(wxWindow* edit, const char* text) {
  EXPECT_TRUE(testing::TypeReplacing(edit, text));
  // Leaving the field is part of the input: the font size, for one, is checked when its box loses
  // the focus.
  EXPECT_TRUE(testing::TabOutOf(edit));
}

// Presses count from the entry now selected, not from the top of the list.
void KeyDown(wxChoice* control, int times) { EXPECT_TRUE(testing::PressDownIn(control, times)); }

// Pages are found by their caption, so the tests do not depend on the order of the tabs.
void ShowTab(wxDialog& d, const char* caption) {
  auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&d);
  wxBookCtrlBase* book = sheet->GetBookCtrl();
  for (size_t i = 0; i < book->GetPageCount(); ++i)
    if (book->GetPageText(i) == caption) {
        EXPECT_TRUE(testing::ShowsPage(book, i));
      }
}

// Makes a script step for the dialog with this title. The ASSERT returns from the inner lambda
// only: if the dialog does not become active, act is not run, since typed keys would go to some
// other window.
testing::ModalStep On(const char* title, std::function<void(wxDialog&)> act) {
  return testing::OnDialog(title, 5, [act](wxDialog& d) {
    d.Move(0, 0);
    ASSERT_TRUE(testing::ShownAndActive(&d));
    act(d);
  });
}

class BarcodeDimensionWindowTest : public ::testing::Test {
 protected:
  // The symbology table and the sheets have to be in place before a test opens the Properties
  // sheet.
  void SetUp() override {
    FillSymbologyTable(ProgramSymbologyTable());
    InstallObjectSheets();
  }
  testing::WindowTestToolkit toolkit;
};

// Ownership of the object moves into the canvas, and the tests go on with the reference, which is
// good only while the canvas lives.
CLabelObject& AddBarcode(testing::DesignCanvas& f, int32_t symbology, const std::string& data) {
  auto object = std::make_unique<CLabelObject>();
  object->kind = kindBarcode;
  object->symbology = uint32_t(symbology);
  object->data = data;
  // Positions are in 1/1440 inch, as the expected values below show, so this box is 2400 / 1440,
  // about 1.67 inches, wide.
  object->left = 300, object->top = -1300, object->width = 2400, object->height = 1000;
  return f.Add(std::move(object));
}

TEST_F(BarcodeDimensionWindowTest, Code39TextAndPositionThroughTheSheet) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.frameSize = {500, 400}, .zoom = 100});
  f.view.m_fontNames = {"DejaVu Sans", "Arial", "DejaVu Serif"};
  // Runs parallel to the names above: one entry for each font, in the same order.
  f.view.m_fontPitchFamily = {34, 34, 18};
  CLabelObject& barcode = AddBarcode(f, kSymCode39, "ZENTAGRA");
  barcode.checkDigit = 1;
  barcode.hrFont.SetFaceName("Arial");
  // Twentieths of a point: 180 / 20 is the size 9 that the list shows.
  barcode.hrFont.height = 180;

  // Declared outside the script, because the controls no longer exist when the values are checked.
  std::string chosenFace;
  bool menuShown = false, sizeShowsNine = false;
  {
    // The step runs while ShowObjectProperties() below is holding the sheet open, so the script
    // has to be set up before that call.
    testing::ModalScript script({On("Barcode Properties", [&](wxDialog& d) {
      ShowTab(d, "Human Readable");
      auto* name = Named<wxComboBox>(d, "Name");
      auto* size = Named<wxComboBox>(d, "Size");
      ASSERT_NE(name, nullptr);
      ASSERT_NE(size, nullptr);
      // Out of range: leaving the list shows 9; then 14.
      Type(size, "120");
      // Waits instead of reading at once, because synthetic input arrives through the event queue.
      sizeShowsNine = testing::WaitFor([&] { return size->GetValue() == "9"; });
      Type(size, "14");
      KeyDown(Named<wxChoice>(d, "Placement"), 1);
      Click(Named<wxCheckBox>(d, "Underline"));
      // The list's own popup takes no synthetic input under Xvfb: the entry is set on the widget, which reports it.
      name->SetSelection(2);
      // SetSelection() sends no event of its own, so the one a user's choice would cause is built
      // by hand.
      wxCommandEvent chosen(wxEVT_COMBOBOX, name->GetId());
      chosen.SetEventObject(name);
      chosen.SetInt(2);
      name->GetEventHandler()->ProcessEvent(chosen);  // handled before it returns
      chosenFace = name->GetValue().utf8_string();
      testing::ScreenImage("barcode_human_readable_page.png");

      // The OCR popup: up, photographed, dismissed.
      {
        testing::PopupMenuCloser closer([&] {
          testing::ScreenImage("barcode_ocr_menu.png");
          menuShown = true;
        });
        auto* ocr = Named<wxButton>(d, "Use OCR Font");
        wxCommandEvent press(wxEVT_BUTTON, ocr->GetId());
        press.SetEventObject(ocr);
        // Does not return until the popup is closed, which is why the closer is started before it.
        ocr->GetEventHandler()->ProcessEvent(press);
        closer.Stop();
        EXPECT_FALSE(closer.GaveUp()) << "the OCR menu was seen up and closed by Escape";
      }
      d.Raise();
      // The keys typed next go to the active window, so the sheet has to have the activation back
      // first.
      EXPECT_TRUE(testing::WaitFor("the sheet active again after the OCR menu", [&] { return d.IsActive(); }));

      ShowTab(d, "Dimension");
      Type(Named<CNumericEdit>(d, "Left"), "1.25");
      testing::ScreenImage("barcode_dimension_page.png");
      testing::Press(d, wxID_OK);
    })});
    f.view.ShowObjectProperties(&barcode);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_TRUE(sizeShowsNine);
  EXPECT_TRUE(menuShown);
  // 14 points x 20 = 280; the rejected 120 has left no trace.
  EXPECT_EQ(barcode.hrFont.height, 280);
  EXPECT_EQ(barcode.hrPlacement, 1u);
  EXPECT_EQ(barcode.hrFont.underline, 1);
  EXPECT_EQ(chosenFace, "DejaVu Serif");
  EXPECT_EQ(barcode.hrFont.GetFaceName(), "DejaVu Serif");
  // 1.25 inches x 1440 = 1800. The typed number is kept beside it in enteredLeft.
  EXPECT_EQ(barcode.left, 1800);
  EXPECT_DOUBLE_EQ(barcode.enteredLeft, 1.25);
  f.doc.SetModifiedFlag(false);
}

TEST_F(BarcodeDimensionWindowTest, Pdf417InMillimetres) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.frameSize = {500, 400}, .zoom = 100});
  // Makes millimetres the unit before the sheet opens; the same 1 comes back in enteredUnit.
  f.view.State().measureUnit = 1;
  CLabelObject& barcode = AddBarcode(f, kSymPDF417, "Zentagra PDF417");
  barcode.dataColumns = 0;
  barcode.rowHeight = 2;
  bool microHidden = false;
  {
    testing::ModalScript script({On("Barcode Properties", [&](wxDialog& d) {
      ShowTab(d, "Dimension");
      // From 0, three presses end at 3; the row height goes from 2 to 3 with one.
      KeyDown(Named<wxChoice>(d, "Data Columns"), 3);
      KeyDown(Named<wxChoice>(d, "Row Height"), 1);
      Type(Named<CNumericEdit>(d, "Left"), "30");
      auto* microSize = Named<wxChoice>(d, "MicroPDF417 Size");
      // Stays false if the list is not found at all, so the check below catches a wrong name as
      // well as a visible list.
      microHidden = microSize && !microSize->IsShown();
      testing::ScreenImage("barcode_dimension_pdf417.png");
      testing::Press(d, wxID_OK);
    })});
    f.view.ShowObjectProperties(&barcode);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_TRUE(microHidden);
  EXPECT_EQ(barcode.dataColumns, 3);
  EXPECT_EQ(barcode.rowHeight, 3);
  EXPECT_EQ(barcode.enteredUnit, 1);
  EXPECT_DOUBLE_EQ(barcode.enteredLeft, 30.0);
  // 30 mm / 25.4 x 1440 = 1700.79, of which the whole part is stored; enteredLeft keeps the exact
  // 30.
  EXPECT_EQ(barcode.left, 1700);
  f.doc.SetModifiedFlag(false);
}

}  // namespace
}  // namespace zt
