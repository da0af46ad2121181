// The text toolbar's widgets over a rich-edit window: text selected, made bold with the real button and 24 pt
// through the size list, a face typed and left with Tab, as a user does it. Leaves "text_format_toolbar.png" and
// "text_format_toolbar_buttons.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <memory>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "pages/text/text_format_toolbar.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/pages/text/text_format_toolbar_window.h"
#include "ui/richtext/formatted_rich_edit.h"
#include "ui/view/design_canvas_testing.h"

namespace zt {
namespace {

using testing::Settle;

// The mouse is simulated in screen coordinates, so the centre of the client area is converted from
// the window's own.
wxPoint CentreOf(wxWindow* window) {
  return window->ClientToScreen(wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
}

// Follows one text through the toolbar by simulated mouse and keys. Each step is waited for, then
// checked in the widgets, in the editor window and in the buffer beneath it, and at last in the
// label object.
TEST(TextFormatToolbarWindowTest, SelectionMadeBoldAnd24PointThroughTheToolbar) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  // SetActiveTarget hands back the former log target, which the caller must delete. Messages now
  // go to stderr instead of a message box that could hold up the test.
  delete wxLog::SetActiveTarget(new wxLogStderr);

  CLabelObject object;
  const std::vector<std::string> faces = {"DejaVu Sans", "DejaVu Serif", "Liberation Mono"};
  const std::vector<uint8_t> charsets = {0, 0, 0}, pitch = {34, 18, 49};
  CTextFormatToolbar toolbar;
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Text", wxPoint(40, 40), wxSize(780, 300));
  auto* editor = new CFormattedRichEditWindow(dialog, wxID_ANY, wxDefaultPosition, wxSize(600, 200));
  // RTF gives font sizes in half points, so \fs24 is 12 points, the "12" expected in the size list
  // below.
  editor->SetRTF("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\pard\\f0\\fs24 Lot 4711 ready\\par}");
  toolbar.SetContext({.object = &object,
                      .editor = &editor->Edit(),
                      .screenFonts = &faces,
                      .screenCharsets = &charsets,
                      .screenPitch = &pitch});
  // Opened before the widgets are built, because their constructor ends by showing the toolbar's
  // states.
  toolbar.Open();
  auto* bar = new CTextFormatToolbarWindow(dialog, toolbar, editor);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(bar, 0, wxALL, 6);
  column->Add(editor, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
  dialog->SetSizer(column);
  dialog->Layout();
  dialog->Show();
  ASSERT_TRUE(testing::ShownAndActive(dialog));
  EXPECT_EQ(bar->FaceList()->GetValue().utf8_string(), "DejaVu Sans");
  EXPECT_EQ(bar->SizeList()->GetValue().utf8_string(), "12");

  ASSERT_TRUE(testing::FocusOn(editor));
  editor->SetSelection(0, 8);  // "Lot 4711"
  EXPECT_TRUE(testing::ClickAtPoint(CentreOf(bar->BoldButton())));
  // The button shows pressed only after the command has run and its state has come back from the
  // toolbar, so this waits for the whole round.
  EXPECT_TRUE(testing::WaitFor("the click to press Bold", [&] { return bar->BoldButton()->GetValue(); }));
  EXPECT_TRUE(bar->BoldButton()->GetValue());

  // The size typed into the list and taken with Enter.
  ASSERT_TRUE(testing::FocusOn(bar->SizeList()));
  bar->SizeList()->SelectAll();
  EXPECT_TRUE(testing::TypeKeys(bar->SizeList(), "24"));
  wxUIActionSimulator().Char(WXK_RETURN);
  // Position 2 is the "t" of "Lot", inside the selected part.
  EXPECT_TRUE(testing::WaitFor("Enter to give the text 24 points", [&] {
    wxRichTextAttr style;
    return editor->GetStyle(2, style) && style.GetFontSize() == 24;
  }));
  // The same result is now read from the buffer, apart from what the window displays.
  RichTextBuffer& buffer = editor->Edit().Buffer();
  buffer.SetSel(0, 8);
  const RichCharFormatMasked chosen = buffer.GetSelectionFormat(kCfmBold | kCfmSize);
  // Both bits in the mask mean that weight and size are uniform over the selection, so the two
  // values checked next hold for all eight characters.
  EXPECT_EQ(chosen.mask & (kCfmBold | kCfmSize), kCfmBold | kCfmSize);
  EXPECT_TRUE(chosen.effects & kCfeBold);
  // The buffer counts 20 units to the point: 24 points are 480, and the untouched 12 points
  // further down are 240.
  EXPECT_EQ(chosen.height, 480);
  buffer.SetSel(9, 14);  // "ready" is as it was
  const RichCharFormatMasked rest = buffer.GetSelectionFormat(kCfmBold | kCfmSize);
  EXPECT_FALSE(rest.effects & kCfeBold);
  EXPECT_EQ(rest.height, 240);
  wxRichTextAttr shown;
  ASSERT_TRUE(editor->GetStyle(2, shown));
  EXPECT_EQ(shown.GetFontWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(shown.GetFontSize(), 24);

  // A face typed into the face list goes to the selection when Tab leaves the list, as with Enter.
  ASSERT_TRUE(testing::FocusOn(bar->FaceList()));
  bar->FaceList()->SelectAll();
  EXPECT_TRUE(testing::TypeKeys(bar->FaceList(), "Liberation Mono"));
  // Tab moves the focus away, and the box applies its text in a deferred call after that, so the
  // result has to be waited for.
  wxUIActionSimulator().Char(WXK_TAB);
  EXPECT_TRUE(testing::WaitFor("Tab to give the text the typed face", [&] {
    wxRichTextAttr style;
    return editor->GetStyle(2, style) && style.GetFontFaceName() == "Liberation Mono";
  }));
  wxRichTextAttr untouched;
  // Position 10 is the "e" of "ready", outside the selection, and must keep its first face.
  ASSERT_TRUE(editor->GetStyle(10, untouched));
  EXPECT_EQ(untouched.GetFontFaceName(), "DejaVu Sans");

  // The saved font is the first character's.
  toolbar.SaveFontToObject();
  // The object holds the height as 24, where the buffer holds 480 for the same size.
  EXPECT_EQ(object.textFont.weight, 800);
  EXPECT_EQ(object.textFont.height, 24);
  EXPECT_EQ(object.plainText, "Lot 4711 ready");

  const wxImage shot = testing::WindowImage(*dialog, "text_format_toolbar.png");
  EXPECT_TRUE(shot.IsOk());
  EXPECT_TRUE(testing::WindowImage(*bar, "text_format_toolbar_buttons.png").IsOk());
  // Destroy only queues the dialog for deletion. The toolbar and the label object, which its
  // windows refer to, are still alive during the pause that follows.
  dialog->Destroy();
  Settle(100);
}

}  // namespace
}  // namespace zt
