// The Properties sheet of a Code 128 and of a QR Code object in the design view: new data typed into the Data
// page's edit by real keys, OK, and the object holds it and reads back as it when drawn (the Code 128 also from
// the canvas: a QR Code is gone from the canvas after any OK of its sheet, Data page or not). Leaves
// "barcode_data_code128.png" and "barcode_data_qr.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/propdlg.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <string>

#include "barcode/symbology_table.h"
#include "pages/sheet/object_sheet_builder.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_test_toolkit_testing.h"
#include "ui/view/design_canvas_testing.h"
#include "ui/view/label_canvas.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::Settle;

struct Designer : testing::DesignCanvas {
  Designer() : DesignCanvas({.frameSize = {640, 600}, .zoom = 150}) {}
  // What a reader makes of the canvas as the screen shows it.
  testing::Decoded ReadCanvas(const char* format) {
    canvas->Refresh();
    canvas->Update();
    Settle(300);
    const wxImage screen = testing::ScreenImage();
    const wxRect area =
        wxRect(canvas->GetScreenPosition(), canvas->wxWindow::GetClientSize()).Intersect(wxRect(screen.GetSize()));
    testing::GreyImage grey;
    grey.width = area.width;
    grey.height = area.height;
    grey.pixels.resize(size_t(grey.width) * grey.height);
    for (int y = 0; y < grey.height; ++y)
      for (int x = 0; x < grey.width; ++x) {
        const int sx = area.x + x, sy = area.y + y;
        grey.at(x, y) = uint8_t((screen.GetRed(sx, sy) + screen.GetGreen(sx, sy) + screen.GetBlue(sx, sy)) / 3);
      }
    return testing::Decode(grey, format);
  }
};

// What a reader makes of the object drawn alone at 300 dpi.
testing::Decoded ReadRender(CLabelObject& object, const char* format) {
  Bitmap bitmap(1500, 1500, 300, 300);
  {
    Graphics g(bitmap);
    g.Clear(Color(255, 255, 255));
    g.SetTwipsWorld(0, true);
    object.Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, 1, 1, 0);
  }
  return testing::Decode(testing::ToGrey(bitmap), format);
}

struct Typed {
  std::string tab;
  bool editShown = false;
};

// Opens the sheet, types the text over the whole content of the Data page's named edit, then OK.
Typed TypeData(Designer& f, CLabelObject& object, const char* editName, const std::string& text,
               const std::string& shot) {
  Typed typed;
  auto busy = std::make_shared<bool>(false);
  auto seen = std::make_shared<int>(0);
  testing::ModalScript script({[&, busy, seen](wxDialog& d) {
    if (*busy || d.GetTitle() != "Barcode Properties" || ++*seen < 5) return false;
    *busy = true;
    d.Move(650, 0);
    Settle(300);
    auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&d);
    typed.tab = sheet->GetBookCtrl()->GetPageText(sheet->GetBookCtrl()->GetSelection()).utf8_string();
    wxWindow* edit = d.FindWindowByName(editName);
    typed.editShown = edit && edit->IsShownOnScreen();
    if (typed.editShown) {
      edit->SetFocus();
      Settle(100);
      wxUIActionSimulator sim;
      sim.Char('a', wxMOD_CONTROL);
      Settle(100);
      sim.Text(text.c_str());
      Settle(400);
      testing::WindowImage(d, shot);
    }
    testing::Press(d, wxID_OK);
    *busy = false;
    return true;
  }});
  f.view.ShowObjectProperties(&object);
  EXPECT_TRUE(script.Finished());
  return typed;
}

class BarcodeDataWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillSymbologyTable(ProgramSymbologyTable());
    InstallObjectSheets();
  }
  testing::WindowTestToolkit toolkit;
};

TEST_F(BarcodeDataWindowTest, TypedDataReachesCode128AndQrCodeObjects) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  struct Case {
    int32_t symbology;
    const char* edit;
    const char* format;
    std::string before, after, shot;
  };
  const Case cases[] = {
      {kSymCode128, "Multi-line Data", "Code128", "OLD1", "ZT2026", "barcode_data_code128.png"},
      {kSymQRCode, "Rich Data", "QRCode", "OLD2", "HELLO QR 53", "barcode_data_qr.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Designer f;
    auto made = std::make_unique<CLabelObject>();
    made->kind = kindBarcode;
    made->symbology = c.symbology;
    made->data = c.before;
    made->left = 300, made->top = -300;
    made->width = c.symbology == kSymQRCode ? 1400 : 3000;
    made->height = c.symbology == kSymQRCode ? -1400 : -1000;
    CLabelObject& object = f.Add(std::move(made));
    const testing::Decoded first = f.ReadCanvas(c.format);
    ASSERT_TRUE(first.ok) << first.error;
    ASSERT_EQ(first.text, c.before);
    const Typed typed = TypeData(f, object, c.edit, c.after, c.shot);
    EXPECT_EQ(typed.tab, "Data");
    ASSERT_TRUE(typed.editShown) << c.edit;
    EXPECT_EQ(object.data, c.after);
    const testing::Decoded drawn = ReadRender(object, c.format);
    ASSERT_TRUE(drawn.ok) << drawn.error;
    EXPECT_EQ(drawn.text, c.after);
    if (c.symbology == kSymCode128) {
      const testing::Decoded read = f.ReadCanvas(c.format);
      ASSERT_TRUE(read.ok) << read.error;
      EXPECT_EQ(read.text, c.after);
    }
    f.doc.SetModifiedFlag(false);
  }
}

}  // namespace
}  // namespace zt
