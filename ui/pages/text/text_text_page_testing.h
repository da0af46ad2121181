// For gui tests of the text sheet: a display with the object sheets installed, a text object on the label, and
// the steps a user takes on the Text page (typing, the toolbar, the counter child).
#pragma once

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/statbox.h>
#include <wx/tglbtn.h>
#include <wx/wx.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "model/label_types.h"
#include "pages/sheet/object_sheet_builder.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/pages/fields/child_serial_panel.h"
#include "ui/pages/text/text_format_toolbar_window.h"
#include "ui/pages/text/text_text_page_window.h"
#include "ui/richtext/formatted_rich_edit.h"
#include "view/label_view.h"

namespace zt::testing {

// The Text page of the innermost sheet once it is on the screen, else null.
inline CTextTextPageWindow* TextPage(wxDialog& d) {
  wxWindow* editor = d.FindWindow(CTextTextPageWindow::kEditorId);
  auto* page = editor ? dynamic_cast<CTextTextPageWindow*>(editor->GetParent()) : nullptr;
  return page && page->IsShownOnScreen() ? page : nullptr;
}

// A step on the Text page, some ticks after it is on the screen.
inline ModalStep OnTextPage(int ticks, std::function<void(wxDialog&, CTextTextPageWindow&)> act) {
  auto seen = std::make_shared<int>(0);
  return [=](wxDialog& d) {
    CTextTextPageWindow* page = TextPage(d);
    if (!page || ++*seen < ticks) return false;
    act(d, *page);
    return true;
  };
}

// Keys as the toolkit delivers them to the focused editor.
inline void Type(wxWindow& window, const std::string& text) {
  for (char c : text) {
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = c;
    key.m_uniChar = c;
    key.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(key);
  }
}

inline void Toggle(wxBitmapToggleButton* button) {
  button->SetValue(!button->GetValue());
  wxCommandEvent click(wxEVT_TOGGLEBUTTON, button->GetId());
  click.SetEventObject(button);
  click.SetInt(button->GetValue());
  button->GetEventHandler()->ProcessEvent(click);
}

inline void Enter(wxComboBox* combo, const char* text) {
  combo->SetValue(text);
  wxCommandEvent enter(wxEVT_TEXT_ENTER, combo->GetId());
  enter.SetEventObject(combo);
  combo->GetEventHandler()->ProcessEvent(enter);
}

inline void Choose(wxChoice* choice, const char* item) {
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

inline void SetText(wxTextCtrl* edit, const char* text) {
  edit->SetValue(text);  // sends wxEVT_TEXT, as typing does
}

// The toolkit opened with the object sheets installed, settings in a folder of the test.
struct TextSheetDisplay {
  TextSheetDisplay() {
    runtime = CWxRuntime::Open(1, argv);
    if (!runtime) return;
    wxInitAllImageHandlers();
    delete wxLog::SetActiveTarget(new wxLogStderr);
    InstallObjectSheets();
  }
  const char* argv[1] = {"zentagra"};
  TempFolder temp;
  ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  std::unique_ptr<CWxRuntime> runtime;
};

inline CLabelObject& AddText(LabelState& label) {
  label.objects.push_back(std::make_unique<CLabelObject>());
  CLabelObject& text = *label.objects.back();
  text.kind = kindText;
  text.left = 500, text.top = -500, text.width = 2000, text.height = -500;
  return text;
}

// Text typed into the page's editor, then all of it made bold and 24 pt with the page's toolbar. shown is set once
// the page is on the screen.
inline std::deque<ModalStep> TypeBoldAnd24Point(std::string text, bool* shown) {
  return {
      OnTextPage(10,
                 [=](wxDialog&, CTextTextPageWindow& page) {
                   *shown = true;
                   CFormattedRichEditWindow* editor = page.EditorWindow();
                   editor->SetFocus();
                   editor->SelectAll();
                   Type(*editor, text);
                 }),
      OnTextPage(5,
                 [](wxDialog&, CTextTextPageWindow& page) {
                   page.EditorWindow()->SelectAll();
                   Toggle(page.Toolbar()->BoldButton());
                   Enter(page.Toolbar()->SizeList(), "24");
                 }),
  };
}

struct CounterEntry {
  const char* prefix;
  const char* start;
  const char* step;
  const char* digits;
};

// Datasource set to Counter, then the counter child's prefix, start, step and digits entered. shown is set when
// the child is on the screen.
inline std::deque<ModalStep> CounterFromChild(CounterEntry entry, bool* shown) {
  return {
      OnTextPage(10,
                 [](wxDialog& d, CTextTextPageWindow&) {
                   Choose(dynamic_cast<wxChoice*>(wxWindow::FindWindowByName("Datasource", &d)), "Counter");
                 }),
      OnTextPage(5,
                 [=](wxDialog&, CTextTextPageWindow& page) {
                   CChildSerialPanel* counter = page.CounterPanel();
                   ASSERT_NE(counter, nullptr);
                   *shown = counter->IsShownOnScreen();
                   const std::vector<wxTextCtrl*> edits = InBox<wxTextCtrl>(*counter, "Counter");
                   ASSERT_GE(edits.size(), 4u);  // prefix, suffix, start, step
                   SetText(edits[0], entry.prefix);
                   SetText(edits[2], entry.start);
                   SetText(edits[3], entry.step);
                   const std::vector<wxChoice*> digits = InBox<wxChoice>(*counter, "Length");
                   ASSERT_EQ(digits.size(), 1u);
                   Choose(digits[0], entry.digits);
                 }),
  };
}

}  // namespace zt::testing
