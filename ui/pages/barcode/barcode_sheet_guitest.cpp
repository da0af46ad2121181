// The Properties sheets of an Interleaved 2 of 5 barcode and a rectangle in the design view: Circular ticked by a
// real click, Alt+C to the colour page by a real key, Apply clicked shows on the canvas, Cancel restores, OK at
// 90 degrees turns the barcode; Dash and 2 pt reach the rectangle by keys. OK and Cancel are queued button presses,
// the colour is set on the picker (its dialog is the picker's own test), other tabs are picked on the book.
// Leaves "barcode_sheet_code_type.png", "barcode_sheet_colour.png", "barcode_sheet_applied.png" and
// "border_sheet.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/propdlg.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <string>

#include "barcode/symbology_table.h"
#include "model/label_doc.h"
#include "pages/sheet/object_sheet_builder.h"
#include "platform/framework/win_app.h"
#include "testsupport/temp_folder.h"
#include "ui/controls/colour_picker.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/framework/window_test_toolkit_testing.h"
#include "ui/pages/barcode/barcode_code_type_page.h"
#include "ui/pages/barcode/barcode_colour_page.h"
#include "ui/pages/barcode/barcode_rotate_page.h"
#include "ui/pages/barcode/border_page.h"
#include "ui/view/design_canvas_testing.h"
#include "ui/view/label_canvas.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

struct Designer : testing::DesignCanvas {
  // A label with room for the symbol lying, as a disc and standing: one its edges cut would show crossed out.
  Designer() : DesignCanvas({.frameSize = {640, 600}, .paperWidth = 4.0f, .paperHeight = 4.0f, .zoom = 100}) {}
  // The canvas's dark pixels: their bounding box tells a barcode lying from one standing.
  wxSize DarkExtent() {
    const wxImage screen = testing::ScreenImage();
    const wxRect area(canvas->GetScreenPosition(), canvas->wxWindow::GetClientSize());
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (int y = area.y; y < area.GetBottom() && y < screen.GetHeight(); ++y)
      for (int x = area.x; x < area.GetRight() && x < screen.GetWidth(); ++x)
        if (screen.GetRed(x, y) < 40 && screen.GetGreen(x, y) < 40 && screen.GetBlue(x, y) < 40) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    return x1 < 0 ? wxSize() : wxSize(x1 - x0, y1 - y0);
  }
  // Waits until the dark pixels' extent is as `shape` wants; the extent last seen.
  wxSize DarkExtentOnceIt(const char* what, const std::function<bool(wxSize)>& shape) {
    EXPECT_TRUE(Repainted());
    wxSize extent;
    EXPECT_TRUE(testing::WaitFor(what, [&] { return shape(extent = DarkExtent()); })) << extent.x << "x" << extent.y;
    return extent;
  }
  // Waits until the canvas shows a count of pixels within 40 of the colour (0x00BBGGRR) that `enough` takes.
  int PixelsOnceThere(uint32_t colorRef, const char* what, const std::function<bool(int)>& enough) {
    int last = -1;
    EXPECT_TRUE(WaitForPixels(colorRef, what, [&](int n) { return enough(last = n); }, 40));
    return last;
  }
};

// On the shown tab: pages number their controls apart only within themselves.
template <class T>
T* Find(wxDialog& dialog, int id) {
  if (auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&dialog); sheet && sheet->GetBookCtrl()->GetCurrentPage())
    return dynamic_cast<T*>(sheet->GetBookCtrl()->GetCurrentPage()->FindWindow(id));
  return dynamic_cast<T*>(dialog.FindWindow(id));
}


testing::ModalStep On(const char* title, int ticks, std::function<void(wxDialog&)> act) {
  return testing::OnDialog(title, ticks, [act](wxDialog& d) {
    // Beside the canvas, so that the label stays in sight.
    d.Move(650, 0);
    ASSERT_TRUE(testing::ShownAndActive(&d));
    act(d);
  });
}

class BarcodeSheetWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillSymbologyTable(ProgramSymbologyTable());
    InstallObjectSheets();
  }
  testing::WindowTestToolkit toolkit;
};

TEST_F(BarcodeSheetWindowTest, InterleavedBarcodeSheetAppliesCancelsAndTurns) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  Designer f;
  auto object = std::make_unique<CLabelObject>();
  object->kind = kindBarcode;
  object->symbology = kSymI2OF5;
  // An even count of digits: an odd one is refused, not padded, and draws no bars.
  object->data = "12345678";
  // The disc of the circular symbol rises from the box's lower edge as high as the box is wide; standing, the
  // symbol reaches left of its corner as far as the box is high.
  object->left = 1300, object->top = -1700, object->width = 2400, object->height = -1000;
  CLabelObject& barcode = f.Add(std::move(object));
  const uint32_t red = 0x0000FF;
  ASSERT_EQ(f.PixelsOnceThere(red, "no red before", [](int n) { return n == 0; }), 0);
  const wxSize before = f.DarkExtentOnceIt("the barcode lying", [](wxSize e) { return e.x > e.y; });
  ASSERT_GT(before.x, before.y) << "the barcode lies";

  bool circularTicked = false, transparentEnabled = true;
  std::string activeTab;
  int redWhileOpen = -1;
  {
    using T = CBarcodeCodeTypeWindow;
    using C = CBarcodeColorWindow;
    testing::ModalScript script({On("Barcode Properties", 5, [&](wxDialog& d) {
      // Data is the first tab; Code Type the second.
      ASSERT_TRUE(testing::ShowsPage(dynamic_cast<wxPropertySheetDialog*>(&d)->GetBookCtrl(), 1));
      auto* circular = Find<wxCheckBox>(d, T::kIdBase + CBarcodeCodeTypePS::kCircular);
      ASSERT_NE(circular, nullptr);
      EXPECT_TRUE(testing::ClickToggles(circular));
      circularTicked = circular->GetValue();
      testing::ScreenImage("barcode_sheet_code_type.png");
      wxUIActionSimulator sim;
      auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&d);
      sim.Char('c', wxMOD_ALT);
      EXPECT_TRUE(testing::WaitFor("Alt+C to leave the Code Type tab", [&] {
        return sheet->GetBookCtrl()->GetSelection() != 1 && sheet->GetBookCtrl()->GetCurrentPage()->IsShownOnScreen();
      }));
      activeTab = sheet->GetBookCtrl()->GetPageText(sheet->GetBookCtrl()->GetSelection()).utf8_string();
      auto* transparent = Find<wxCheckBox>(d, C::kIdBase + CBarcodeColorPS::kTransparent);
      transparentEnabled = transparent && transparent->IsEnabled();
      Find<CColourPickerButton>(d, C::kIdBase + CBarcodeColorPS::kBarColour)->SetColour(red);
      testing::ScreenImage("barcode_sheet_colour.png");
      wxWindow* apply = d.FindWindow(wxID_APPLY);
      EXPECT_TRUE(testing::ClickAndWait(apply, "the red bars after Apply", [&] {
        f.canvas->Refresh();
        f.canvas->Update();
        return f.PixelsOnScreen(red, 40) > 50;
      }));
      redWhileOpen = f.PixelsOnceThere(red, "the red bars after Apply", [](int n) { return n > 50; });
      testing::ScreenImage("barcode_sheet_applied.png");
      testing::Press(d, wxID_CANCEL);
    })});
    f.view.ShowObjectProperties(&barcode);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_TRUE(circularTicked);
  EXPECT_EQ(activeTab, "Color") << "Alt+C";
  EXPECT_FALSE(transparentEnabled) << "a circular symbol paints its background";
  EXPECT_GT(redWhileOpen, 50) << "Apply shows the red bars while the sheet is open";
  EXPECT_EQ(f.PixelsOnceThere(red, "no red after Cancel", [](int n) { return n == 0; }), 0)
      << "Cancel restores the barcode";
  EXPECT_EQ(barcode.circular, 0);

  {
    using R = CBarcodeRotateWindow;
    testing::ModalScript script({On("Barcode Properties", 5, [&](wxDialog& d) {
      auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&d);
      ASSERT_TRUE(testing::ShowsPage(sheet->GetBookCtrl(), 3));
      EXPECT_TRUE(testing::ClickSelects(Find<wxRadioButton>(d, R::kIdBase + CBarcodeRotatePS::kPreset + 2)));
      testing::Press(d, wxID_OK);
    })});
    f.view.ShowObjectProperties(&barcode);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(barcode.rotation, 90);
  const wxSize after = f.DarkExtentOnceIt("the barcode standing", [](wxSize e) { return e.y > e.x; });
  EXPECT_GT(after.y, after.x) << "the barcode stands";
}

TEST_F(BarcodeSheetWindowTest, RectangleBorderPageTakesDashAndTwoPoints) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  Designer f;
  auto object = std::make_unique<CLabelObject>();
  object->kind = kindRectangle;
  object->borderOn = 1;
  object->lineStyle = 1;
  object->lineThicknessIndex = 0;
  object->left = 300, object->top = -300, object->width = 1800, object->height = -1000;
  CLabelObject& rectangle = f.Add(std::move(object));
  std::string tab;
  {
    using B = CBorderWindow;
    testing::ModalScript script({On("Rectangle Properties", 5, [&](wxDialog& d) {
      auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&d);
      wxBookCtrlBase* book = sheet->GetBookCtrl();
      for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (book->GetPageText(i) == "Border") {
        EXPECT_TRUE(testing::ShowsPage(book, i));
      }
      tab = book->GetPageText(book->GetSelection()).utf8_string();
      // A choice's popup list does not take synthetic clicks under Xvfb: the keyboard picks the entries.
      auto* style = Find<wxChoice>(d, B::kIdBase + CBorderPS::kStyle);
      auto* thickness = Find<wxChoice>(d, B::kIdBase + CBorderPS::kThickness);
      EXPECT_TRUE(testing::PressDownIn(style, 1));
      EXPECT_TRUE(testing::PressDownIn(thickness, 4));
      testing::ScreenImage("border_sheet.png");
      testing::Press(d, wxID_OK);
    })});
    f.view.ShowObjectProperties(&rectangle);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(tab, "Border");
  EXPECT_EQ(rectangle.lineStyle, 2) << "Dash";
  EXPECT_EQ(rectangle.borderOn, 1);
  EXPECT_EQ(rectangle.lineThicknessIndex, 4) << "2 pt";
}

}  // namespace
}  // namespace zt
