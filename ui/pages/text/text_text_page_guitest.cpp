// Properties on a text object in a design view under a display: the text sheet opens on the Text page, typed
// text is made bold and 24 pt with the page's toolbar and kept by OK; a Counter source takes its settings from
// the counter child. Leaves "text_text_page.png" and "text_text_page_counter.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <deque>
#include <string>

#include "model/label_object.h"
#include "model/label_types.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/pages/text/text_text_page_testing.h"
#include "ui/view/design_canvas_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::AddText;
using testing::OnTextPage;

TEST(TextTextPageWindowTest, TypedTextMadeBoldAnd24PointThroughTheToolbarIsKeptByOk) {
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "text page"});
  CLabelObject& text = AddText(f.view.State());

  bool shown = false;
  bool boldShown = false;
  int sizeShown = 0;
  testing::ModalWatchdog watchdog;
  std::deque<testing::ModalStep> steps = testing::TypeBoldAnd24Point("Lot 4711", &shown);
  steps.push_back(OnTextPage(10, [&](wxDialog& d, CTextTextPageWindow& page) {
    wxRichTextAttr style;
    if (page.EditorWindow()->GetStyle(2, style)) {
      boldShown = style.GetFontWeight() == wxFONTWEIGHT_BOLD;
      sizeShown = style.GetFontSize();
    }
    EXPECT_TRUE(testing::WindowImage(d, "text_text_page.png").IsOk());
    testing::Press(d, wxID_OK);
  }));
  testing::ModalScript script(std::move(steps));
  f.view.ShowObjectProperties(&text);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(shown);
  EXPECT_TRUE(boldShown);
  EXPECT_EQ(sizeShown, 24);
  EXPECT_EQ(text.dataSource, sourceUserInput);
  EXPECT_EQ(text.plainText, "Lot 4711");
  EXPECT_EQ(text.textFont.weight, 800);
  EXPECT_EQ(text.textFont.height, 24);
  EXPECT_NE(text.text.find("\\b"), std::string::npos) << text.text;
  EXPECT_NE(text.text.find("\\fs48"), std::string::npos) << text.text;
  EXPECT_NE(text.text.find("Lot 4711"), std::string::npos) << text.text;
  f.doc.SetModifiedFlag(false);
}

TEST(TextTextPageWindowTest, CounterSourceTakesTheCounterChildsSettings) {
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "text page counter"});
  CLabelObject& text = AddText(f.view.State());

  bool counterShown = false;
  testing::ModalWatchdog watchdog;
  std::deque<testing::ModalStep> steps =
      testing::CounterFromChild({.prefix = "LOT-", .start = "7", .step = "2", .digits = "3"}, &counterShown);
  steps.push_back(OnTextPage(10, [&](wxDialog& d, CTextTextPageWindow&) {
    EXPECT_TRUE(testing::WindowImage(d, "text_text_page_counter.png").IsOk());
    testing::Press(d, wxID_OK);
  }));
  testing::ModalScript script(std::move(steps));
  f.view.ShowObjectProperties(&text);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(counterShown);
  EXPECT_EQ(text.dataSource, sourceCounter);
  EXPECT_EQ(text.prefix, "LOT-");
  EXPECT_EQ(text.ParseCounterText(text.counterStartText), 7);
  EXPECT_EQ(text.counterWidth, 3);
  EXPECT_EQ(text.counterStep, 2);
  f.doc.SetModifiedFlag(false);
}

}  // namespace
}  // namespace zt
