// The rich-edit window under a display: RTF with bold, centred and bulleted text shows in the window and
// reads back equal; typing and the operations act on the one text. Leaves "rich_edit.png" in the working
// folder.
#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/wx.h>

#include <memory>

#include "render/richtext/rich_text.h"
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

TEST(FormattedRichEditWindowTest, BoldCentredAndBulletedTextShowsAndReadsBackEqual) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  wxLogChain logToStderr(new wxLogStderr);  // a toolkit complaint must not wait in a message box
  logToStderr.PassMessages(false);
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Rich edit", wxPoint(30, 30), wxSize(420, 260));
  auto* edit = new CFormattedRichEditWindow(dialog, wxID_ANY, wxDefaultPosition, wxSize(400, 220));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(edit, 1, wxEXPAND | wxALL, 8);
  dialog->SetSizerAndFit(sizer);
  dialog->Show();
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

}  // namespace
}  // namespace zt
