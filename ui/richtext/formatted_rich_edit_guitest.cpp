// The rich-edit window under a display: RTF with bold, centred and bulleted text shows in the window and
// reads back equal; typing and the operations act on the one text; lines in a tall face keep Pango's heights
// through edits. Leaves "rich_edit.png" in the working folder.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>
#include <wx/fontutil.h>
#include <wx/clipbrd.h>
#include <wx/log.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/stopwatch.h>
#include <wx/wx.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/text.h"
#include "render/richtext/rich_text.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/richtext/formatted_rich_edit.h"

namespace zt {
namespace {

using testing::Settle;
using testing::WaitFor;

RichDocument Sample() {
  RichDocument doc;
  RichCharFormat plain;
  plain.halfPoints = 28;
  RichCharFormat bold = plain;
  bold.bold = true;
  doc.paragraphs[0].align = RichAlign::Center;
  doc.paragraphs[0].runs = {RichRun{plain, U"Centred "}, RichRun{bold, U"bold"}, RichRun{plain, U" title"}};
  doc.paragraphs[0].mark = plain;
  for (const char32_t* item : {U"first item", U"second item"}) {
    RichParagraph p;
    p.bullet = true;
    p.offset = 360;
    p.runs = {RichRun{plain, item}};
    p.mark = plain;
    doc.paragraphs.push_back(p);
  }
  return doc;
}

// A rich edit filling a dialog of its own (returned in dialog), shown.
CFormattedRichEditWindow* ShowRichEdit(wxDialog*& dialog) {
  dialog = new wxDialog(nullptr, wxID_ANY, "Rich edit", wxPoint(30, 30), wxSize(420, 260));
  auto* edit = new CFormattedRichEditWindow(dialog, wxID_ANY, wxDefaultPosition, wxSize(400, 220));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(edit, 1, wxEXPAND | wxALL, 8);
  dialog->SetSizerAndFit(sizer);
  dialog->Show();
  return edit;
}

TEST(FormattedRichEditWindowTest, BoldCentredAndBulletedTextShowsAndReadsBackEqual) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  wxLogChain logToStderr(new wxLogStderr);  // a toolkit complaint must not wait in a message box
  logToStderr.PassMessages(false);
  wxDialog* dialog = nullptr;
  CFormattedRichEditWindow* edit = ShowRichEdit(dialog);
  EXPECT_TRUE(WaitFor("the rich edit shown", [&] { return edit->IsShownOnScreen(); }));

  const std::string rtf = WriteRtf(Sample());
  edit->SetRTF(rtf);
  EXPECT_TRUE(WaitFor("the RTF's text in the window", [&] {
    return edit->GetValue().utf8_string() == "Centred bold title\nfirst item\nsecond item";
  }));
  EXPECT_EQ(edit->GetValue().utf8_string(), "Centred bold title\nfirst item\nsecond item");
  wxRichTextAttr title, item;
  ASSERT_TRUE(edit->GetStyle(9, title));
  EXPECT_EQ(title.GetFontWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(title.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
  ASSERT_TRUE(edit->GetStyle(21, item));
  EXPECT_TRUE(item.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_STANDARD);
  const wxImage shot = testing::ScreenImage("rich_edit.png");
  EXPECT_TRUE(shot.IsOk());
  EXPECT_EQ(edit->GetRTF(), rtf) << "read back from the window";

  // Typing goes into the text; an operation then acts on what the window shows.
  edit->SetInsertionPoint(edit->GetLastPosition());
  edit->WriteText(" now");
  edit->SetSelection(0, 7);
  edit->ToggleBold();
  RichDocument changed = edit->Edit().Buffer().GetDocument();
  ASSERT_EQ(changed.paragraphs.size(), 3u);
  EXPECT_EQ(changed.GetText(), U"Centred bold title\rfirst item\rsecond item now");
  EXPECT_TRUE(changed.paragraphs[0].runs[0].format.bold);
  EXPECT_EQ(changed.paragraphs[2].offset, 360) << "the indent keeps its twips";
  wxRichTextAttr boldNow;
  ASSERT_TRUE(edit->GetStyle(2, boldNow));
  EXPECT_EQ(boldNow.GetFontWeight(), wxFONTWEIGHT_BOLD);
  edit->SetSelection(20, 21);
  edit->ToggleBullet();
  EXPECT_FALSE(edit->Edit().Buffer().GetDocument().paragraphs[1].bullet);
  dialog->Destroy();
  Settle(100);
}

// Plain text pasted with Ctrl+V takes the face, size and weight where it lands, over the whole text as at the
// caret, in the window and in the RTF the page stores; the caret stands after the pasted text, one that ends in a
// colour emoji too, so that letters typed next follow it in the same face.
TEST(FormattedRichEditWindowTest, PastedTextTakesTheFaceWhereItLandsAndTheCaretFollowsIt) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxLogChain logToStderr(new wxLogStderr);
  logToStderr.PassMessages(false);
  wxDialog* dialog = nullptr;
  CFormattedRichEditWindow* edit = ShowRichEdit(dialog);
  EXPECT_TRUE(WaitFor("the rich edit shown", [&] { return edit->IsShownOnScreen(); }));
  RichCharFormat serif;
  serif.face = "DejaVu Serif";
  serif.halfPoints = 28;
  serif.bold = true;
  struct Case {
    const char* name;
    bool wholeText;  // pasted over all of "Lot 4711", else at the caret after it
    std::u32string pasted, expected;
  } cases[] = {
      {"over the whole text", true, U"Batch 42", U"Batch 42xy"},
      {"over the whole text, ending in an emoji", true, U"Batch \U0001F600", U"Batch \U0001F600xy"},
      {"at the caret, ending in an emoji", false, U" \U0001F600", U"Lot 4711 \U0001F600xy"},
      {"over the whole text, two lines", true, U"Batch 42\nLot 7", U"Batch 42\nLot 7xy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RichDocument doc;
    // The face was chosen for the letters after they were typed: the paragraph's mark keeps the default face.
    doc.paragraphs[0].runs = {RichRun{serif, U"Lot 4711"}};
    edit->SetRTF(WriteRtf(doc));
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(FromCodePoints(c.pasted))));
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
    ASSERT_TRUE(testing::FocusOn(edit));
    if (c.wholeText)
      edit->SelectAll();
    else
      edit->SetInsertionPointEnd();
    EXPECT_TRUE(testing::PressKey(edit, 'V', wxMOD_CONTROL));
    EXPECT_TRUE(testing::TypeKeys(edit, "xy"));
    EXPECT_EQ(edit->GetValue().utf8_string(), FromCodePoints(c.expected));
    const RichDocument after = edit->Edit().Buffer().GetDocument();
    for (const RichParagraph& para : after.paragraphs)
      for (const RichRun& run : para.runs) {
        SCOPED_TRACE(FromCodePoints(run.text));
        EXPECT_EQ(run.format.face, "DejaVu Serif");
        EXPECT_EQ(run.format.halfPoints, 28);
        EXPECT_TRUE(run.format.bold);
      }
  }
  dialog->Destroy();
  Settle(100);
}

// Where the window shows each line, top to bottom.
std::vector<wxRect> LineBoxes(CFormattedRichEditWindow& edit) {
  std::vector<wxRect> boxes;
  wxRichTextParagraphLayoutBox& box = edit.GetBuffer();
  for (auto node = box.GetChildren().GetFirst(); node; node = node->GetNext())
    if (auto* para = wxDynamicCast(node->GetData(), wxRichTextParagraph))
      for (wxRichTextLine* line : para->GetLines()) boxes.push_back(line->GetRect());
  return boxes;
}

// How tall Pango lays out the line's text in the face and size of its start.
int PangoHeight(CFormattedRichEditWindow& edit, const wxRichTextLine& line) {
  const wxRichTextRange range = line.GetAbsoluteRange();
  wxRichTextAttr style;
  edit.GetStyle(range.GetStart(), style);
  const std::string text = edit.GetRange(range.GetStart(), range.GetEnd() + 1).utf8_string();
  PangoLayout* layout = pango_layout_new(gtk_widget_get_pango_context(GTK_WIDGET(edit.GetHandle())));
  pango_layout_set_font_description(layout, style.GetFont().GetNativeFontInfo()->description);
  pango_layout_set_text(layout, text.c_str(), int(text.size()));
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  return height;
}

// Lines in Nastaliq, one of them wrapping, are each as tall as Pango lays them out, one below the other, and the
// window's scrolled area reaches the last; typing into a line, a new paragraph and a deletion keep it so, with
// the lines where laying the whole text out afresh puts them. A Latin line keeps its font's height.
TEST(FormattedRichEditWindowTest, LinesInNastaliqKeepPangosHeightsThroughEdits) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxLogChain logToStderr(new wxLogStderr);
  logToStderr.PassMessages(false);
  wxDialog* dialog = nullptr;
  CFormattedRichEditWindow* edit = ShowRichEdit(dialog);
  ASSERT_TRUE(WaitFor("the rich edit shown", [&] { return edit->IsShownOnScreen(); }));

  RichCharFormat urdu, latin;
  urdu.face = "Noto Nastaliq Urdu";
  urdu.halfPoints = latin.halfPoints = 28;
  latin.face = "DejaVu Sans";
  RichDocument doc;
  doc.paragraphs.clear();
  const std::u32string sentence = U"\u06CC\u06C1 \u0627\u06CC\u06A9 \u0645\u062B\u0627\u0644 \u06C1\u06D2 ";
  for (const auto& [format, text] : std::vector<std::pair<RichCharFormat, std::u32string>>{
           {urdu, sentence}, {latin, U"Lot 4711"}, {urdu, sentence + sentence + sentence + sentence}, {urdu, sentence}}) {
    RichParagraph p;
    p.runs = {RichRun{format, text}};
    p.mark = format;
    doc.paragraphs.push_back(p);
  }
  edit->SetRTF(WriteRtf(doc));
  wxClientDC dc(edit);
  wxRichTextAttr latinStyle;
  ASSERT_TRUE(edit->GetStyle(edit->XYToPosition(0, 1), latinStyle));
  ASSERT_EQ(latinStyle.GetFontFaceName(), "DejaVu Sans");
  dc.SetFont(latinStyle.GetFont());
  const int latinHeight = dc.GetCharHeight();
  ASSERT_GT(PangoHeight(*edit, *edit->GetBuffer().GetLineAtPosition(0)), latinHeight * 3 / 2)
      << "Noto Nastaliq Urdu is missing (tools/install-deps installs fonts-noto-core)";

  auto check = [&](const std::string& after) {
    SCOPED_TRACE(after);
    wxRichTextParagraphLayoutBox& box = edit->GetBuffer();
    int bottom = 0, lines = 0;
    bool wrapped = false;
    for (auto node = box.GetChildren().GetFirst(); node; node = node->GetNext()) {
      auto* para = wxDynamicCast(node->GetData(), wxRichTextParagraph);
      ASSERT_NE(para, nullptr);
      wrapped = wrapped || para->GetLines().size() > 1;
      for (wxRichTextLine* line : para->GetLines()) {
        const wxRect at = line->GetRect();
        SCOPED_TRACE("line " + std::to_string(lines++));
        EXPECT_GE(at.y, bottom) << "the line stands over the one before";
        bottom = at.GetBottom() + 1;
        wxRichTextAttr style;
        ASSERT_TRUE(edit->GetStyle(line->GetAbsoluteRange().GetStart(), style));
        if (style.GetFontFaceName() == "DejaVu Sans")
          EXPECT_EQ(at.height, latinHeight);
        else
          EXPECT_GE(at.height, PangoHeight(*edit, *line));
        EXPECT_GE(para->GetRect().GetBottom(), at.GetBottom()) << "the paragraph ends above its line";
      }
    }
    EXPECT_TRUE(wrapped) << "no paragraph wraps";
    EXPECT_GE(box.GetPosition().y + box.GetCachedSize().y, bottom) << "the text ends above its last line";
    EXPECT_GE(edit->GetVirtualSize().y, bottom) << "the window scrolls short of the last line";
    const std::vector<wxRect> kept = LineBoxes(*edit);
    edit->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    edit->LayoutContent();
    EXPECT_EQ(LineBoxes(*edit), kept) << "laid out afresh, the lines stand elsewhere";
  };
  check("shown");
  edit->SetInsertionPoint(3);
  edit->WriteText(wxString::FromUTF8("\u06A9\u06D2"));
  check("typed into the first line");
  edit->SetInsertionPoint(edit->XYToPosition(5, 2));
  edit->Newline();
  check("a new paragraph");
  edit->Remove(0, 6);
  check("a deletion");
  dialog->Destroy();
  Settle(100);
}

}  // namespace
}  // namespace zt
