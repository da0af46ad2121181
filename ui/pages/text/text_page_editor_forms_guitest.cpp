// The Text page's editor under a display: the one-line form of RFID EPC data and its switch with the tag type,
// the editors of MICR and RFID text where their rules place them, and the preview following the counter child
// as it is typed into. Leaves "text_page_rfid.png" and "text_page_micr.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/wx.h>

#include <deque>
#include <string>

#include "model/label_object.h"
#include "model/label_types.h"
#include "model/special_text.h"
#include "pages/text/rfid_tag_data.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/pages/text/text_text_page_testing.h"
#include "ui/view/design_canvas_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::AddText;
using testing::Choose;
using testing::OnTextPage;
using testing::Type;

// The height of the editor's first line as the control lays it out.
int FirstLineHeight(CFormattedRichEditWindow& editor) {
  // The layout is brought up to date first, since line sizes are only known after it. Without a
  // line the result is 0, which fails the callers' checks instead of passing them: one asserts a
  // height above 0, the other expects the client height to be below twice this value.
  editor.LayoutContent();
  const wxRichTextLine* line = editor.GetBuffer().GetLineAtPosition(0);
  return line ? line->GetSize().y : 0;
}

// The direct children of a wxRichTextBuffer are its paragraphs, so their count tells a real
// paragraph break from a space that merely looks like a gap in the text.
int Paragraphs(CFormattedRichEditWindow& editor) { return int(editor.GetBuffer().GetChildCount()); }

// Searches only below the given dialog. The result is null when no window has the name or when the
// one found is not a wxChoice.
wxChoice* NamedChoice(wxDialog& d, const char* name) {
  return dynamic_cast<wxChoice*>(wxWindow::FindWindowByName(name, &d));
}

// Turns a plain text object into an RFID one by writing its fields directly, which has to happen
// before the sheet opens on it. The label keeps the object; the reference lets a test read what OK
// stored.
CLabelObject& AddRfid(LabelState& label, int32_t tagType, int32_t format) {
  CLabelObject& rfid = AddText(label);
  rfid.kind = kindRfid;
  rfid.rfidOption1 = tagType;
  rfid.rfidOption3 = format;
  return rfid;
}

// The steps are queued first, because ShowObjectProperties does not return until the sheet is
// closed; the checks on the page therefore run inside the step, and those on the stored object
// after the call.
TEST(TextPageEditorFormsTest, RfidEpcDataOpensInOneLineWithTheFormatHelpInTheRoomBelow) {
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "rfid page"});
  // The format's number as rfidOption3 stores it; the description checked below has to start with
  // "SGLN-96:" for it.
  constexpr int kSgln96 = 9;
  CLabelObject& rfid = AddRfid(f.view.State(), CRfidTagData::kEpcClass1, kSgln96);

  // Shows after the sheet has closed that the step really ran; without it a step that was skipped
  // would leave its expectations untested.
  bool checked = false;
  testing::ModalWatchdog watchdog;
  std::deque<testing::ModalStep> steps = {
      OnTextPage(10,
                 [&](wxDialog& d, CTextTextPageWindow& page) {
                   checked = true;
                   CFormattedRichEditWindow& editor = *page.EditorWindow();
                   EXPECT_TRUE(page.SingleLineForm());
                   const int line = FirstLineHeight(editor);
                   // A failed ASSERT leaves only this lambda, so the OK press at its end is then
                   // not reached.
                   ASSERT_GT(line, 0);
                   // Together the two bounds say "one line": the client area holds a whole line
                   // but not two.
                   EXPECT_GE(editor.GetClientSize().y, line) << editor.GetSize().y << " min " << editor.GetMinSize().y;
                   EXPECT_LT(editor.GetClientSize().y, 2 * line) << "line " << line;
                   // Enter adds no paragraph to EPC data.
                   editor.SetFocus();
                   editor.SelectAll();
                   // The carriage return stands for Enter. It has to vanish without a trace,
                   // giving "1234"; this differs from a break already in the text when the form
                   // switches, which becomes a space.
                   Type(editor, "12\r34");
                   EXPECT_EQ(editor.GetValue(), "1234");
                   EXPECT_EQ(Paragraphs(editor), 1);

                   // The example line: 7 pixels a character plus the format's extra width, centred on the page,
                   // 3 pixels below the top of the box that starts 15 pixels above the editor's unshortened bottom.
                   const std::string exampleText = "Example: Text1;Text2;Text3;Text4 ";
                   const wxRect at = editor.GetRect();
                   // GetBottom is the last row inside the rectangle, so 1 is added to reach the
                   // edge below it, and the shortening is added back to get the bottom the editor
                   // would have had.
                   const int roomBottom = at.GetBottom() + 1 + CRfidTagData::kEditorShortening;
                   wxStaticText* example = page.RfidExample();
                   ASSERT_NE(example, nullptr);
                   EXPECT_TRUE(example->IsShownOnScreen());
                   EXPECT_EQ(example->GetLabel().utf8_string(), exampleText);
                   const int width = 7 * int(exampleText.size()) + 100;
                   EXPECT_EQ(width, 331);
                   EXPECT_EQ(example->GetRect(),
                             wxRect((page.GetClientSize().x - width) / 2, roomBottom - 15 + 3, width, 22));
                   wxStaticText* description = page.RfidDescription();
                   EXPECT_TRUE(description->IsShownOnScreen());
                   EXPECT_TRUE(description->GetLabel().StartsWith("SGLN-96:"));
                   // The description has to fit between the two: it begins below the editor's last
                   // row and ends no lower than the example's first row.
                   EXPECT_GT(description->GetRect().y, at.GetBottom());
                   EXPECT_LE(description->GetRect().GetBottom(), example->GetRect().y);
                   EXPECT_GT(description->GetRect().height, 0);
                   EXPECT_TRUE(testing::WindowImage(d, "text_page_rfid.png").IsOk());
                   testing::Press(d, wxID_OK);
                 }),
  };
  // The script must exist before the sheet opens, since the call below blocks until a step closes
  // it.
  testing::ModalScript script(std::move(steps));
  f.view.ShowObjectProperties(&rfid);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(checked);
  EXPECT_EQ(rfid.plainText, "1234");
  EXPECT_EQ(rfid.rfidOption3, kSgln96);
  // OK has changed the object, so the flag is cleared before the document goes away and there is
  // nothing left to save.
  f.doc.SetModifiedFlag(false);
}

// Three steps run on one open sheet: several lines, one line, several lines again. Each choice of
// a tag type is made at the end of a step and its effect is read in the next one, so the page has
// had time to react.
TEST(TextPageEditorFormsTest, TagTypeSwitchesTheSameEditorBetweenOneLineAndSeveral) {
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "rfid forms"});
  CLabelObject& rfid = AddRfid(f.view.State(), CRfidTagData::kIso15693, 0);

  // Kept across the steps to show that the switch reshapes the same window and does not create a
  // new one.
  CFormattedRichEditWindow* opened = nullptr;
  int multiHeight = 0;
  bool single = false, multiAgain = false;
  testing::ModalWatchdog watchdog;
  std::deque<testing::ModalStep> steps = {
      OnTextPage(10,
                 [&](wxDialog& d, CTextTextPageWindow& page) {
                   opened = page.EditorWindow();
                   EXPECT_FALSE(page.SingleLineForm());
                   // Remembered so that the last step can check that the full height comes back
                   // exactly.
                   multiHeight = opened->GetSize().y;
                   EXPECT_EQ(multiHeight, CTextTextPageWindow::kEditorHeight);
                   opened->SetFocus();
                   opened->SelectAll();
                   Type(*opened, "AB\rCD");
                   EXPECT_EQ(Paragraphs(*opened), 2);
                   // Positions 1 to 4 cover "B", the paragraph break and "C". The break counts as
                   // one position and so does the space that replaces it, which is why the same
                   // numbers must still hold after the switch.
                   opened->SetSelection(1, 4);
                   Choose(NamedChoice(d, "Tag Type"), "EPC Class 1");
                 }),
      OnTextPage(5,
                 [&](wxDialog& d, CTextTextPageWindow& page) {
                   single = page.SingleLineForm();
                   CFormattedRichEditWindow& editor = *page.EditorWindow();
                   EXPECT_EQ(&editor, opened);
                   EXPECT_EQ(editor.GetId(), CTextTextPageWindow::kEditorId);
                   // The second paragraph is joined to the first with a space, so no word runs
                   // into the next.
                   EXPECT_EQ(editor.GetValue(), "AB CD");
                   EXPECT_EQ(Paragraphs(editor), 1);
                   long from = 0, to = 0;
                   editor.GetSelection(&from, &to);
                   EXPECT_EQ(from, 1) << "selection kept";
                   EXPECT_EQ(to, 4) << "selection kept";
                   EXPECT_LT(editor.GetClientSize().y, 2 * FirstLineHeight(editor));
                   Choose(NamedChoice(d, "Tag Type"), "ISO 15693");
                 }),
      OnTextPage(5,
                 [&](wxDialog& d, CTextTextPageWindow& page) {
                   multiAgain = !page.SingleLineForm();
                   CFormattedRichEditWindow& editor = *page.EditorWindow();
                   EXPECT_EQ(editor.GetSize().y, multiHeight);
                   editor.SetInsertionPointEnd();
                   // The space from the joining is not turned back into a break: "AB CD" is still
                   // one paragraph, and the Enter typed here makes the second. A restored break
                   // would give three.
                   Type(editor, "\rEF");
                   EXPECT_EQ(Paragraphs(editor), 2);
                   testing::Press(d, wxID_OK);
                 }),
  };
  testing::ModalScript script(std::move(steps));
  f.view.ShowObjectProperties(&rfid);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(single);
  EXPECT_TRUE(multiAgain);
  EXPECT_EQ(rfid.rfidOption1, CRfidTagData::kIso15693);
  // Both parts are looked for separately, so the test does not depend on how the break between
  // them is stored.
  EXPECT_NE(rfid.plainText.find("AB CD"), std::string::npos) << rfid.plainText;
  EXPECT_NE(rfid.plainText.find("EF"), std::string::npos) << rfid.plainText;
  f.doc.SetModifiedFlag(false);
}

TEST(TextPageEditorFormsTest, MicrEditorTakesTheFontRowsRoom) {
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "micr page"});
  CLabelObject& micr = AddText(f.view.State());
  // Set before the sheet opens, as the page is expected to show its MICR form from the start.
  micr.specialTextOption = kSpecialTextMicr;

  bool checked = false;
  testing::ModalWatchdog watchdog;
  std::deque<testing::ModalStep> steps = {
      OnTextPage(10,
                 [&](wxDialog& d, CTextTextPageWindow& page) {
                   checked = true;
                   const wxRect editor = page.EditorWindow()->GetRect();
                   // 46 pixels taller and one wider than the sizer's editor, which spans the page less its borders.
                   EXPECT_EQ(editor.height, CTextTextPageWindow::kEditorHeight + 46);
                   // The sizer's border of 8 is taken off on both sides and one pixel added: a
                   // client width of 500 gives an editor of 485.
                   EXPECT_EQ(editor.width, page.GetClientSize().x - 2 * 8 + 1);
                   for (int i = 0; i < 4; ++i) {
                     wxBitmapButton* symbol = page.SymbolButton(i);
                     ASSERT_TRUE(symbol->IsShownOnScreen()) << i;
                     // The editor is taller than usual here, so this makes sure that its extra
                     // height does not reach up over the symbol buttons.
                     EXPECT_LT(symbol->GetRect().GetBottom(), editor.y) << "symbol button " << i << " covered";
                   }
                   // The style buttons are the symbol buttons here: the formatting toolbar is not shown.
                   EXPECT_FALSE(page.Toolbar()->IsShown());
                   EXPECT_TRUE(testing::WindowImage(d, "text_page_micr.png").IsOk());
                   // Cancel is enough, as only the layout is looked at and nothing needs to be
                   // kept.
                   testing::Press(d, wxID_CANCEL);
                 }),
  };
  testing::ModalScript script(std::move(steps));
  f.view.ShowObjectProperties(&micr);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(checked);
  f.doc.SetModifiedFlag(false);
}

TEST(TextPageEditorFormsTest, PreviewFollowsTheCounterPrefixAsItIsTyped) {
  testing::TextSheetDisplay display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "counter preview"});
  CLabelObject& text = AddText(f.view.State());

  wxString before, typed;
  testing::ModalWatchdog watchdog;
  std::deque<testing::ModalStep> steps = {
      OnTextPage(10, [](wxDialog& d, CTextTextPageWindow&) { Choose(NamedChoice(d, "Datasource"), "Counter"); }),
      OnTextPage(5,
                 [&](wxDialog&, CTextTextPageWindow& page) {
                   // Read before anything is typed, so that the prefix found later can only come
                   // from the typing.
                   before = page.PreviewWindow()->GetValue();
                   CChildSerialPanel* counter = page.CounterPanel();
                   ASSERT_NE(counter, nullptr);
                   // The edits come as a list and are told apart by position: the first takes the
                   // prefix and the second the suffix, so a new edit placed before them would
                   // break the test.
                   const std::vector<wxTextCtrl*> edits = testing::InBox<wxTextCtrl>(*counter, "Counter");
                   ASSERT_GE(edits.size(), 2u);
                   // One character at a time, as typing sends them.
                   for (const char* c : {"L", "O", "T", "-"}) edits[0]->AppendText(c);
                   edits[1]->AppendText("/A");
                 }),
      // A few ticks more than the preview needs on a quiet machine: window tests share the machine's cores.
      OnTextPage(10,
                 [&](wxDialog& d, CTextTextPageWindow& page) {
                   // Read in a step of its own, because the preview need not have caught up when
                   // the typing step ends.
                   typed = page.PreviewWindow()->GetValue();
                   testing::Press(d, wxID_CANCEL);
                 }),
  };
  testing::ModalScript script(std::move(steps));
  f.view.ShowObjectProperties(&text);
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(before.Contains("LOT-")) << before;
  // Only the two ends are checked; the counter's number between them is left open.
  EXPECT_TRUE(typed.StartsWith("LOT-")) << typed;
  EXPECT_TRUE(typed.EndsWith("/A")) << typed;
  f.doc.SetModifiedFlag(false);
}

}  // namespace
}  // namespace zt
