// What the text sheet made reaches the printed page: the label edited through the sheet's real controls is saved,
// then printed by the program from the command line, without a display, into a PDF that poppler reads back.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <deque>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "model/label_types.h"
#include "testsupport/pdf_info.h"
#include "testsupport/program_run.h"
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
  const std::string file = display.temp / "label.lbx", pdf = display.temp / "out.pdf";
  EXPECT_TRUE(f.doc.OnSaveDocument(file));
  std::vector<std::string> args{"-p", file, "-ff=" + pdf};
  args.insert(args.end(), switches.begin(), switches.end());
  const testing::ProgramEnding ending =
      testing::RunProgramHeadless(ZENTAGRA_EXECUTABLE, args, display.temp, display.temp / "no-cups.sock");
  EXPECT_EQ(ending.exitCode, 0) << ending.standardError;
  return pdf;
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

}  // namespace
}  // namespace zt
