// The Properties sheet of a Code 128 and of a QR Code object in the design view: new data typed into the Data
// page's edit by real keys, OK, and the object holds it and reads back as it when drawn and from the canvas. Then both
// on one label: "H - Recovery 30%" picked on the QR Code's Code Type page, 90 degrees on the Code 128's Rotation page,
// new data typed, OK: the canvas and a 300 dpi export read the new data, the QR Code at level H. Leaves
// "barcode_data_code128.png", "barcode_data_qr.png", "barcode_data_qr_level.png", "barcode_data_code128_turned.png" and
// "barcode_data_options_canvas.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/clipbrd.h>
#include <wx/propdlg.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <string>

#include "barcode/symbology_table.h"
#include "pages/barcode/barcode_code_type_page.h"
#include "pages/barcode/barcode_rotate_page.h"
#include "pages/data/barcode_data_check.h"
#include "pages/sheet/object_sheet_builder.h"
#include "platform/core/user_messages.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "print/label_export.h"
#include "render/print_check_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_test_toolkit_testing.h"
#include "ui/pages/barcode/barcode_code_type_page.h"
#include "ui/pages/barcode/barcode_rotate_page.h"
#include "ui/view/design_canvas_testing.h"
#include "ui/view/label_canvas.h"
#include "view/label_view.h"

namespace zt {
namespace {

struct Designer : testing::DesignCanvas {
  Designer() : DesignCanvas({.frameSize = {640, 600}, .zoom = 150}) {}
  // What a reader makes of the canvas as the screen shows it.
  // Waits, the screen read again each time, for a reading that `wanted` takes; a busy machine may paint late.
  testing::Decoded ReadCanvasOnce(const char* format, const std::function<bool(const testing::Decoded&)>& wanted) {
    EXPECT_TRUE(Repainted());
    testing::Decoded last;
    EXPECT_TRUE(testing::WaitFor(std::string("the canvas to read as wanted as ") + format,
                                 [&] { return wanted(last = ReadCanvas(format)); }))
        << "last read: " << last.text << " " << last.error;
    return last;
  }
  testing::Decoded ReadCanvas(const char* format) {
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
    // Drawn as a print draws it: checked, and so placed, first.
    EXPECT_EQ(testing::CheckForPrint(object, g, 1), std::nullopt);
    object.Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, 1, 1, 0);
  }
  return testing::Decode(testing::ToGrey(bitmap), format);
}

// Types text by keys over the whole content of the edit.
void TypeOver(wxWindow& edit, const std::string& text) {
  ASSERT_TRUE(testing::FocusOn(&edit));
  wxUIActionSimulator sim;
  sim.Char('a', wxMOD_CONTROL);
  sim.Text(text.c_str());
  EXPECT_TRUE(testing::Holds(&edit, text));
}

struct Typed {
  std::string tab;
  bool editShown = false;
  std::string checkBefore, checkAfter;  // the check value the page shows before and after the typing
};

std::string CheckValueOf(wxDialog& d) {
  wxWindow* check = d.FindWindowByName("Check Value");
  return check && check->IsShownOnScreen() ? check->GetLabel().utf8_string() : std::string();
}

// Opens the sheet, types the text over the whole content of the Data page's named edit, then OK.
Typed TypeData(Designer& f, CLabelObject& object, const char* editName, const std::string& text,
               const std::string& shot) {
  Typed typed;
  testing::ModalScript script({testing::OnDialog("Barcode Properties", 5, [&](wxDialog& d) {
    d.Move(650, 0);
    ASSERT_TRUE(testing::ShownAndActive(&d));
    auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&d);
    typed.tab = sheet->GetBookCtrl()->GetPageText(sheet->GetBookCtrl()->GetSelection()).utf8_string();
    wxWindow* edit = d.FindWindowByName(editName);
    typed.editShown = edit && edit->IsShownOnScreen();
    if (typed.editShown) {
      typed.checkBefore = CheckValueOf(d);
      TypeOver(*edit, text);
      typed.checkAfter = CheckValueOf(d);
      testing::WindowImage(d, shot);
    }
    testing::Press(d, wxID_OK);
  })});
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
    bool hasCheck;  // the page shows the symbol's check value
  };
  const Case cases[] = {
      {kSymCode128, "Multi-line Data", "Code128", "OLD1", "ZT2026", "barcode_data_code128.png", true},
      {kSymQRCode, "Rich Data", "QRCode", "OLD2", "HELLO QR 53", "barcode_data_qr.png", false},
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
    const testing::Decoded first =
        f.ReadCanvasOnce(c.format, [&](const testing::Decoded& d) { return d.text == c.before; });
    ASSERT_TRUE(first.ok) << first.error;
    ASSERT_EQ(first.text, c.before);
    const Typed typed = TypeData(f, object, c.edit, c.after, c.shot);
    EXPECT_EQ(typed.tab, "Data");
    ASSERT_TRUE(typed.editShown) << c.edit;
    if (c.hasCheck) {
      // Code 128's modulo-103 check of the data, as the barcode engine computes it.
      EXPECT_EQ(typed.checkAfter, CheckDigitDisplayText(object, c.symbology, false));
      EXPECT_NE(typed.checkAfter, typed.checkBefore);
    }
    EXPECT_EQ(object.data, c.after);
    const testing::Decoded drawn = ReadRender(object, c.format);
    ASSERT_TRUE(drawn.ok) << drawn.error;
    EXPECT_EQ(drawn.text, c.after);
    const testing::Decoded read =
        f.ReadCanvasOnce(c.format, [&](const testing::Decoded& d) { return d.text == c.after; });
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.text, c.after);
    f.doc.SetModifiedFlag(false);
  }
}

// Persian digits pasted into an EAN-13's data are named, not dropped without a word: the page says which letter
// it cannot take, and the data keeps the digits before it.
TEST_F(BarcodeDataWindowTest, ALetterTheDataCannotTakeIsNamedWhenPasted) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  CRecordingMessages messages;
  ScopedUserMessages recording(messages);
  Designer f;
  auto made = std::make_unique<CLabelObject>();
  made->kind = kindBarcode;
  made->symbology = kSymEAN13;
  made->data = "590123412345";
  made->left = 300, made->top = -300, made->width = 3000, made->height = -1000;
  CLabelObject& object = f.Add(std::move(made));
  std::string held;
  testing::ModalScript script({testing::OnDialog("Barcode Properties", 5, [&](wxDialog& d) {
    ASSERT_TRUE(testing::ShownAndActive(&d));
    auto* edit = dynamic_cast<wxTextEntryBase*>(d.FindWindowByName("Data"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(testing::FocusOn(d.FindWindowByName("Data")));
    if (wxTheClipboard->Open()) {
      wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("12\u06F3\u06F4")));
      wxTheClipboard->Close();
    }
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    sim.Char('v', wxMOD_CONTROL);
    EXPECT_TRUE(testing::WaitFor("the letter named", [&] { return !messages.shown.empty(); }));
    held = edit->GetValue().utf8_string();
    testing::Press(d, wxID_CANCEL);
  })});
  f.view.ShowObjectProperties(&object);
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The data cannot take \"\u06F3\" (U+06F3) here: it was left out.");
  EXPECT_EQ(held, "12");
  EXPECT_EQ(object.data, "590123412345");
  f.doc.SetModifiedFlag(false);
}

// Tab in the QR Code's data moves on to the next field: no tab goes into the data, and so none into the symbol.
TEST_F(BarcodeDataWindowTest, TabMovesOnFromTheQrData) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  Designer f;
  auto made = std::make_unique<CLabelObject>();
  made->kind = kindBarcode;
  made->symbology = kSymQRCode;
  made->data = "OLD";
  made->left = 300, made->top = -300, made->width = 1400, made->height = -1400;
  CLabelObject& object = f.Add(std::move(made));
  bool shown = false, movedOn = false;
  testing::ModalScript script({testing::OnDialog("Barcode Properties", 5, [&](wxDialog& d) {
    d.Move(650, 0);
    ASSERT_TRUE(testing::ShownAndActive(&d));
    wxWindow* edit = d.FindWindowByName("Rich Data");
    shown = edit && edit->IsShownOnScreen();
    if (shown) {
      TypeOver(*edit, "TABBED");
      movedOn = testing::TabOutOf(edit);
    }
    testing::Press(d, wxID_OK);
  })});
  f.view.ShowObjectProperties(&object);
  EXPECT_TRUE(script.Finished());
  ASSERT_TRUE(shown);
  EXPECT_TRUE(movedOn) << "the focus stayed in the data";
  EXPECT_EQ(object.data, "TABBED");
  f.doc.SetModifiedFlag(false);
}

// On the shown tab: pages number their controls apart only within themselves.
wxWindow* OnTab(wxDialog& dialog, int tab, int id) {
  auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&dialog);
  EXPECT_TRUE(testing::ShowsPage(sheet->GetBookCtrl(), tab));
  wxWindow* page = sheet->GetBookCtrl()->GetCurrentPage();
  return page ? page->FindWindow(id) : nullptr;
}

// Sets an option on another tab through `pick`, back to Data, types the text over the named edit, OK.
bool SetOptionAndData(Designer& f, CLabelObject& object, const std::function<void(wxDialog&)>& pick,
                      const char* editName, const std::string& text, const std::string& shot) {
  bool typed = false;
  testing::ModalScript script({testing::OnDialog("Barcode Properties", 5, [&](wxDialog& d) {
    d.Move(650, 0);
    ASSERT_TRUE(testing::ShownAndActive(&d));
    pick(d);
    testing::WindowImage(d, shot);
    auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&d);
    EXPECT_TRUE(testing::ShowsPage(sheet->GetBookCtrl(), 0));
    wxWindow* edit = sheet->GetBookCtrl()->GetCurrentPage()->FindWindow(editName);
    typed = edit && edit->IsShownOnScreen();
    if (typed) TypeOver(*edit, text);
    testing::Press(d, wxID_OK);
  })});
  f.view.ShowObjectProperties(&object);
  EXPECT_TRUE(script.Finished());
  return typed;
}

TEST_F(BarcodeDataWindowTest, ErrorLevelRotationAndDataReachTheCanvasAndTheExport) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  Designer f;
  auto qrMade = std::make_unique<CLabelObject>();
  qrMade->kind = kindBarcode;
  qrMade->symbology = kSymQRCode;
  qrMade->data = "OLD QR";
  qrMade->qrErrorLevel = 'M';
  qrMade->left = 200, qrMade->top = -200, qrMade->width = 1200, qrMade->height = -1200;
  CLabelObject& qr = f.Add(std::move(qrMade));
  auto codeMade = std::make_unique<CLabelObject>();
  codeMade->kind = kindBarcode;
  codeMade->symbology = kSymCode128;
  codeMade->data = "OLD128";
  // Across the label's middle: turned about its middle, the longer symbol of the new data stands on the label.
  codeMade->left = 1800, codeMade->top = -1000, codeMade->width = 2200, codeMade->height = -700;
  CLabelObject& code = f.Add(std::move(codeMade));
  const auto reads = [](const char* text) { return [text](const testing::Decoded& d) { return d.text == text; }; };
  ASSERT_EQ(f.ReadCanvasOnce("QRCode", reads("OLD QR")).text, "OLD QR");
  ASSERT_EQ(f.ReadCanvasOnce("Code128", reads("OLD128")).text, "OLD128");

  const std::string qrText = "LEVEL H 53", codeText = "TURNED90";
  std::string levelShown;
  EXPECT_TRUE(SetOptionAndData(
      f, qr,
      [&](wxDialog& d) {
        // The error level list by keys: End takes its last entry.
        auto* level =
            dynamic_cast<wxChoice*>(OnTab(d, 1, CBarcodeCodeTypeWindow::kIdBase + CBarcodeCodeTypePS::kError));
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->IsShownOnScreen());
        ASSERT_TRUE(testing::FocusOn(level));
        const int last = int(level->GetCount()) - 1;
        wxUIActionSimulator sim;
        sim.Char(WXK_END);
        EXPECT_TRUE(testing::WaitFor("End to pick the last error level", [&] { return level->GetSelection() == last; }));
        levelShown = level->GetStringSelection().utf8_string();
      },
      "Rich Data", qrText, "barcode_data_qr_level.png"));
  EXPECT_EQ(levelShown, "H - Recovery 30%");
  bool turnedTicked = false;
  EXPECT_TRUE(SetOptionAndData(
      f, code,
      [&](wxDialog& d) {
        auto* turned =
            dynamic_cast<wxRadioButton*>(OnTab(d, 3, CBarcodeRotateWindow::kIdBase + CBarcodeRotatePS::kPreset + 2));
        ASSERT_NE(turned, nullptr);
        EXPECT_TRUE(testing::ClickSelects(turned));
        turnedTicked = turned->GetValue();
      },
      "Multi-line Data", codeText, "barcode_data_code128_turned.png"));
  EXPECT_TRUE(turnedTicked);

  EXPECT_EQ(qr.data, qrText);
  EXPECT_EQ(qr.qrErrorLevel, 'H');
  EXPECT_EQ(code.data, codeText);
  EXPECT_EQ(code.rotation, 90);

  const testing::Decoded qrOnCanvas =
      f.ReadCanvasOnce("QRCode", [&](const testing::Decoded& d) { return d.text == qrText; });
  testing::ScreenImage("barcode_data_options_canvas.png");
  EXPECT_TRUE(qrOnCanvas.ok) << "the QR Code on the canvas: " << qrOnCanvas.error;
  EXPECT_EQ(qrOnCanvas.text, qrText);
  EXPECT_EQ(qrOnCanvas.ecLevel, "H");
  const testing::Decoded codeOnCanvas =
      f.ReadCanvasOnce("Code128", [&](const testing::Decoded& d) { return d.text == codeText; });
  EXPECT_TRUE(codeOnCanvas.ok) << codeOnCanvas.error;
  EXPECT_EQ(codeOnCanvas.text, codeText);

  testing::TempFolder folder;
  ImageExport exp;
  BeginImageExport(exp, folder / "options", exportPng, 300, 300, 1);
  while (exp.inProgress) ExportStep(exp, f.view.State(), {});
  auto image = Bitmap::FromFile(folder / "options_1.png");
  ASSERT_TRUE(image);
  const testing::Decoded qrExported = testing::Decode(testing::ToGrey(*image), "QRCode");
  EXPECT_TRUE(qrExported.ok) << qrExported.error;
  EXPECT_EQ(qrExported.text, qrText);
  EXPECT_EQ(qrExported.ecLevel, "H");
  const testing::Decoded codeExported = testing::Decode(testing::ToGrey(*image), "Code128");
  EXPECT_TRUE(codeExported.ok) << codeExported.error;
  EXPECT_EQ(codeExported.text, codeText);
  f.doc.SetModifiedFlag(false);
}

// Data typed on the Data page stays typed when another tab comes to the front before OK, however it comes: the
// Dimension tab clicked, or its Alt letter.
TEST_F(BarcodeDataWindowTest, TypedDataSurvivesAnotherTabBeforeOk) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  struct Way {
    const char* name;
    std::function<void(wxBookCtrlBase&)> leave;
  };
  const Way ways[] = {
      {"a click on the Dimension tab",
       [](wxBookCtrlBase& book) {
         // The tab's place, found by trying points along the tab row.
         const int dimension = 2;
         wxPoint at(-1, -1);
         for (int x = 2; x < book.GetSize().x && at.x < 0; x += 4)
           for (int y = 2; y < 40 && at.x < 0; y += 4)
             if (book.HitTest(wxPoint(x, y)) == dimension) at = wxPoint(x, y);
         ASSERT_GE(at.x, 0) << "no Dimension tab found";
         wxUIActionSimulator sim;
         sim.MouseMove(book.ClientToScreen(at));
         sim.MouseClick();
       }},
      {"Alt+D",
       [](wxBookCtrlBase&) {
         wxUIActionSimulator sim;
         sim.Char('d', wxMOD_ALT);
       }},
  };
  struct Symbol {
    int32_t symbology;
    const char* edit;
    std::string typed;
  };
  const Symbol symbols[] = {
      {kSymCode128, "Multi-line Data", "NEW2026"},
      {kSymQRCode, "Rich Data", "01[[GTIN]]17[[ExpYMD]]10[[Lot]]"},
      {kSymDataMatrix, "Multi-line Data", "01[[GTIN]]17[[ExpYMD]]10[[Lot]]"},
  };
  for (const Symbol& symbol : symbols)
    for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    SCOPED_TRACE(symbol.typed);
    Designer f;
    auto made = std::make_unique<CLabelObject>();
    made->kind = kindBarcode;
    made->symbology = symbol.symbology;
    made->data = "OLD";
    // A box the square symbols fit in: one sticking out of the label would have OK tell of it first.
    const bool square = symbol.symbology != kSymCode128;
    made->left = 300, made->top = -300, made->width = square ? 1400 : 3000, made->height = square ? -1400 : -1000;
    CLabelObject& object = f.Add(std::move(made));
    std::string front;
    testing::ModalScript script({testing::OnDialog("Barcode Properties", 5, [&](wxDialog& d) {
      d.Move(650, 0);
      ASSERT_TRUE(testing::ShownAndActive(&d));
      wxBookCtrlBase* book = dynamic_cast<wxPropertySheetDialog*>(&d)->GetBookCtrl();
      wxWindow* edit = d.FindWindowByName(symbol.edit);
      ASSERT_TRUE(edit && edit->IsShownOnScreen());
      TypeOver(*edit, symbol.typed);
      way.leave(*book);
      EXPECT_TRUE(testing::WaitFor("another tab in front", [&] {
        return book->GetSelection() != 0 && book->GetCurrentPage()->IsShownOnScreen();
      }));
      front = book->GetPageText(book->GetSelection()).utf8_string();
      testing::Press(d, wxID_OK);
    })});
    f.view.ShowObjectProperties(&object);
    EXPECT_TRUE(script.Finished());
    EXPECT_NE(front, "Data") << "the Data page stayed in front";
    EXPECT_EQ(object.data, symbol.typed);
    f.doc.SetModifiedFlag(false);
  }
}

}  // namespace
}  // namespace zt
