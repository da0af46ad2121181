// Properties on a text object in a design view under a display: the text sheet opens on the Text page, typed
// text is made bold and 24 pt with the page's toolbar and kept by OK; a Counter source takes its settings from
// the counter child. Leaves "text_text_page.png" and "text_text_page_counter.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/statbox.h>
#include <wx/tglbtn.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "model/label_types.h"
#include "pages/sheet/object_sheet_builder.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/pages/fields/child_serial_panel.h"
#include "ui/pages/text/text_format_toolbar_window.h"
#include "ui/pages/text/text_text_page_window.h"
#include "ui/richtext/formatted_rich_edit.h"
#include "ui/view/design_canvas_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::Settle;

// The Text page of the innermost sheet once it is on the screen, else null.
CTextTextPageWindow* TextPage(wxDialog& d) {
  wxWindow* editor = d.FindWindow(CTextTextPageWindow::kEditorId);
  auto* page = editor ? dynamic_cast<CTextTextPageWindow*>(editor->GetParent()) : nullptr;
  return page && page->IsShownOnScreen() ? page : nullptr;
}

// A step on the Text page, some ticks after it is on the screen.
testing::ModalStep OnTextPage(int ticks, std::function<void(wxDialog&, CTextTextPageWindow&)> act) {
  auto seen = std::make_shared<int>(0);
  return [=](wxDialog& d) {
    CTextTextPageWindow* page = TextPage(d);
    if (!page || ++*seen < ticks) return false;
    act(d, *page);
    return true;
  };
}

// Keys as the toolkit delivers them to the focused editor.
void Type(wxWindow& window, const std::string& text) {
  for (char c : text) {
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = c;
    key.m_uniChar = c;
    key.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(key);
  }
}

void Toggle(wxBitmapToggleButton* button) {
  button->SetValue(!button->GetValue());
  wxCommandEvent click(wxEVT_TOGGLEBUTTON, button->GetId());
  click.SetEventObject(button);
  click.SetInt(button->GetValue());
  button->GetEventHandler()->ProcessEvent(click);
}

void Enter(wxComboBox* combo, const char* text) {
  combo->SetValue(text);
  wxCommandEvent enter(wxEVT_TEXT_ENTER, combo->GetId());
  enter.SetEventObject(combo);
  combo->GetEventHandler()->ProcessEvent(enter);
}

void Choose(wxChoice* choice, const char* item) {
  ASSERT_NE(choice, nullptr);
  ASSERT_NE(choice->FindString(item), wxNOT_FOUND) << item;
  choice->SetStringSelection(item);
  wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
  event.SetEventObject(choice);
  event.SetInt(choice->GetSelection());
  choice->GetEventHandler()->ProcessEvent(event);
}

// The controls of type T inside the static box of that label, in creation order.
template <class T>
std::vector<T*> InBox(wxWindow& panel, const char* label) {
  std::vector<T*> found;
  for (wxWindow* child : panel.GetChildren())
    if (auto* box = dynamic_cast<wxStaticBox*>(child); box && box->GetLabel() == label)
      for (wxWindow* inner : box->GetChildren())
        if (auto* control = dynamic_cast<T*>(inner)) found.push_back(control);
  return found;
}

void SetText(wxTextCtrl* edit, const char* text) {
  edit->SetValue(text);  // sends wxEVT_TEXT, as typing does
}

struct Display {
  Display() {
    runtime = CWxRuntime::Open(1, argv);
    if (!runtime) return;
    wxInitAllImageHandlers();
    delete wxLog::SetActiveTarget(new wxLogStderr);
    InstallObjectSheets();
  }
  const char* argv[1] = {"zentagra"};
  testing::TempFolder temp;
  testing::ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  testing::ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  std::unique_ptr<CWxRuntime> runtime;
};

CLabelObject& AddText(LabelState& label) {
  label.objects.push_back(std::make_unique<CLabelObject>());
  CLabelObject& text = *label.objects.back();
  text.kind = kindText;
  text.left = 500, text.top = -500, text.width = 2000, text.height = -500;
  return text;
}

TEST(TextTextPageWindowTest, TypedTextMadeBoldAnd24PointThroughTheToolbarIsKeptByOk) {
  Display display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "text page"});
  CLabelObject& text = AddText(f.view.State());

  bool shown = false;
  bool boldShown = false;
  int sizeShown = 0;
  testing::ModalWatchdog watchdog;
  testing::ModalScript script({
      OnTextPage(10,
                 [&](wxDialog&, CTextTextPageWindow& page) {
                   shown = true;
                   CFormattedRichEditWindow* editor = page.EditorWindow();
                   editor->SetFocus();
                   editor->SelectAll();
                   Type(*editor, "Lot 4711");
                 }),
      OnTextPage(5,
                 [&](wxDialog&, CTextTextPageWindow& page) {
                   CFormattedRichEditWindow* editor = page.EditorWindow();
                   editor->SelectAll();
                   Toggle(page.Toolbar()->BoldButton());
                   Enter(page.Toolbar()->SizeList(), "24");
                 }),
      OnTextPage(10,
                 [&](wxDialog& d, CTextTextPageWindow& page) {
                   wxRichTextAttr style;
                   if (page.EditorWindow()->GetStyle(2, style)) {
                     boldShown = style.GetFontWeight() == wxFONTWEIGHT_BOLD;
                     sizeShown = style.GetFontSize();
                   }
                   EXPECT_TRUE(testing::WindowImage(d, "text_text_page.png").IsOk());
                   testing::Press(d, wxID_OK);
                 }),
  });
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
  Display display;
  ASSERT_NE(display.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "text page counter"});
  CLabelObject& text = AddText(f.view.State());

  bool counterShown = false;
  testing::ModalWatchdog watchdog;
  testing::ModalScript script({
      OnTextPage(10,
                 [&](wxDialog& d, CTextTextPageWindow&) {
                   Choose(dynamic_cast<wxChoice*>(wxWindow::FindWindowByName("Datasource", &d)), "Counter");
                 }),
      OnTextPage(5,
                 [&](wxDialog&, CTextTextPageWindow& page) {
                   CChildSerialPanel* counter = page.CounterPanel();
                   ASSERT_NE(counter, nullptr);
                   counterShown = counter->IsShownOnScreen();
                   const std::vector<wxTextCtrl*> edits = InBox<wxTextCtrl>(*counter, "Counter");
                   ASSERT_GE(edits.size(), 4u);  // prefix, suffix, start, step
                   SetText(edits[0], "LOT-");
                   SetText(edits[2], "7");
                   SetText(edits[3], "2");
                   const std::vector<wxChoice*> digits = InBox<wxChoice>(*counter, "Length");
                   ASSERT_EQ(digits.size(), 1u);
                   Choose(digits[0], "3");
                 }),
      OnTextPage(10,
                 [&](wxDialog& d, CTextTextPageWindow&) {
                   EXPECT_TRUE(testing::WindowImage(d, "text_text_page_counter.png").IsOk());
                   testing::Press(d, wxID_OK);
                 }),
  });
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
