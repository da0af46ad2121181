// What the text sheet made reaches the printed page: the label edited through the sheet's real controls is saved,
// then printed by the program from the command line, without a display, into a PDF that poppler reads back. The
// Rotation page is driven on the text's sheet and on a symbol's alike.
#include <gtest/gtest.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/wx.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/label_types.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/pages/text/text_text_page_testing.h"
#include "ui/view/design_canvas_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::AddText;
using testing::OnTextPage;

// The label of the view saved and printed with the switches into out.pdf of the display's folder; the PDF's path.
std::string PrintSaved(testing::DesignCanvas& f, testing::TextSheetDisplay& display,
                       const std::vector<std::string>& switches) {
  const std::string file = display.temp / "label.lbx";
  EXPECT_TRUE(f.doc.OnSaveDocument(file));
  const testing::LabelPdf printed =
      testing::PrintLabelFileToPdf(display.temp, file, display.temp / "out.pdf", switches);
  EXPECT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
  return printed.pdf;
}

TEST(TextSheetPrintTest, TextTypedAndMadeBoldOnTheSheetPrintsInABoldFace) {
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "text sheet print"});
  CLabelObject& text = AddText(f.view.State());

  bool shown = false;
  testing::ModalWatchdog watchdog;
  std::deque<testing::ModalStep> steps = testing::TypeBoldAnd24Point("Lot 4711", &shown);
  steps.push_back(OnTextPage(5, [](wxDialog& d, CTextTextPageWindow&) { testing::Press(d, wxID_OK); }));
  testing::ModalScript script(std::move(steps));
  f.view.ShowObjectProperties(&text);
  ASSERT_TRUE(script.Finished());
  ASSERT_TRUE(shown);
  ASSERT_EQ(text.plainText, "Lot 4711");

  const std::string pdf = PrintSaved(f, display, {});
  EXPECT_NE(testing::PdfText(pdf).find("Lot4711"), std::string::npos) << testing::PdfText(pdf);
  const std::string fonts = testing::PdfFonts(pdf);
  EXPECT_NE(fonts.find("Bold"), std::string::npos) << fonts;
  // the 24 pt chosen on the toolbar
  const double height = testing::PdfWordHeight(pdf, "Lot");
  EXPECT_GT(height, 24.0);
  EXPECT_LT(height, 30.0);
  f.doc.SetModifiedFlag(false);
}

TEST(TextSheetPrintTest, ACounterSetOnTheSheetStepsOnEachPrintedLabel) {
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "text sheet print counter"});
  CLabelObject& text = AddText(f.view.State());

  bool counterShown = false;
  testing::ModalWatchdog watchdog;
  std::deque<testing::ModalStep> steps =
      testing::CounterFromChild({.prefix = "LOT-", .start = "7", .step = "2", .digits = "3"}, &counterShown);
  steps.push_back(OnTextPage(5, [](wxDialog& d, CTextTextPageWindow&) { testing::Press(d, wxID_OK); }));
  testing::ModalScript script(std::move(steps));
  f.view.ShowObjectProperties(&text);
  ASSERT_TRUE(script.Finished());
  ASSERT_TRUE(counterShown);
  ASSERT_EQ(text.dataSource, sourceCounter);

  const std::string pdf = PrintSaved(f, display, {"-num=3"});
  EXPECT_EQ(testing::PdfInfoField(testing::PdfInfo(pdf), "Pages"), "3");
  const std::string printed = testing::PdfText(pdf);
  EXPECT_EQ(printed, "LOT-007LOT-009LOT-011");
  f.doc.SetModifiedFlag(false);
}

// A rotation chosen with the dial of a sheet's Rotation page (a text's, a symbol's) turns the object about the
// middle of its box and keeps it on the label: the label saved and printed by the program reads the object back
// from the PDF, its ink all on the label and turned as chosen (taller than wide at 90 and 270 degrees).
TEST(TextSheetPrintTest, ARotationFromTheRotationPageKeepsTheTextAndTheSymbolOnThePrintedLabel) {
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  FillSymbologyTable(ProgramSymbologyTable());
  struct Turned {
    const char* name;
    const char* sheet;
    std::function<CLabelObject&(LabelState&)> add;
    std::function<void(const std::string& pdf)> readBack;
  };
  const Turned kinds[] = {
      {"a text", "Text Properties",
       [](LabelState& s) -> CLabelObject& {
         CLabelObject& text = AddText(s);
         // Near the label's top edge, where a box turned about its lower edge went off the label.
         text.left = 300, text.top = -150, text.width = 1800, text.height = -500;
         text.textFitMode = 1, text.wordWrap = 1;
         text.text = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs32 Lot 4711\\par}";
         text.plainText = "Lot 4711";
         return text;
       },
       [](const std::string& pdf) {
         EXPECT_NE(testing::PdfText(pdf).find("Lot4711"), std::string::npos) << testing::PdfText(pdf);
       }},
      {"a Code 128 symbol", "Barcode Properties",
       [](LabelState& s) -> CLabelObject& {
         // Across the label's middle, as a user centres it: turned about its lower left corner, it went past
         // the label's top edge.
         s.objects.push_back(testing::Code128Object(960, -1090, 2400, -700, 15, sourceUserInput));
         s.objects.back()->data = "ROT4711";
         return *s.objects.back();
       },
       [](const std::string& pdf) {
         const testing::Decoded read = testing::Decode(testing::RasterisePdf(pdf, 300), "Code128");
         EXPECT_EQ(read.text, "ROT4711") << read.error;
       }},
  };
  for (const Turned& kind : kinds)
    for (const int angle : {90, 180, 270}) {
      SCOPED_TRACE(std::string(kind.name) + ", " + std::to_string(angle) + " degrees");
      // The label alone on its page, so that the page shows where on the label the object stands.
      testing::DesignCanvas f({.title = "rotation page", .setUp = [](LabelState& s) {
                                 s.stock.LeftMarginSpacing = s.stock.TopMarginSpacing = 0.0f;
                               }});
      CLabelObject& object = kind.add(f.view.State());
      bool turned = false;
      testing::ModalWatchdog watchdog;
      testing::ModalScript script({testing::OnDialog(kind.sheet, 5, [&](wxDialog& d) {
        wxWindow* rotation = nullptr;
        ASSERT_TRUE(testing::ShowsPageNamed(static_cast<wxPropertySheetDialog&>(d).GetBookCtrl(), "Rotation",
                                            &rotation));
        auto* preset = dynamic_cast<wxRadioButton*>(wxWindow::FindWindowByName(std::to_string(angle), rotation));
        ASSERT_NE(preset, nullptr);
        EXPECT_TRUE(testing::ClickSelects(preset));
        turned = true;
        testing::Press(d, wxID_OK);
      })});
      f.view.ShowObjectProperties(&object);
      ASSERT_TRUE(script.Finished());
      ASSERT_TRUE(turned);
      EXPECT_EQ(object.rotation, angle);
      // On the label, in the design view as on the page.
      const int64_t W = 3 * 1440, H = 2 * 1440;
      EXPECT_GE(std::min<int64_t>(object.left, int64_t{object.left} + object.width), 0);
      EXPECT_LE(std::max<int64_t>(object.left, int64_t{object.left} + object.width), W);
      EXPECT_LE(std::max<int64_t>(object.top, int64_t{object.top} + object.height), 0);
      EXPECT_GE(std::min<int64_t>(object.top, int64_t{object.top} + object.height), -H);
      EXPECT_EQ(object.printRefusal, "");

      const std::string pdf = PrintSaved(f, display, {});
      kind.readBack(pdf);
      const testing::GreyImage page = testing::RasterisePdf(pdf, 100);
      int left = page.width, right = -1, top = page.height, bottom = -1;
      for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
          if (page.pixels[size_t(y) * page.width + x] < 128)
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      ASSERT_GE(right, 0) << "a blank label";
      // All of it on the 3 by 2 in label (at 100 dpi).
      EXPECT_LT(right, 300);
      EXPECT_LT(bottom, 200);
      if (angle == 180) {
        EXPECT_GT(right - left, bottom - top);
      } else {
        EXPECT_GT(bottom - top, right - left);
      }
      f.doc.SetModifiedFlag(false);
    }
}

}  // namespace
}  // namespace zt
