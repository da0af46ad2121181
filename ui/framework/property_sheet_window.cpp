#include "ui/framework/property_sheet_window.h"

#include <gtk/gtk.h>

#include <wx/bookctrl.h>
#include <wx/simplebook.h>
#include <wx/wx.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "ui/controls/dialog_edit_keys.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"
#include "ui/framework/work_area.h"

namespace zt {

namespace {

std::map<std::type_index, PageWindowFactory>& PageWindowFactories() {
  static std::map<std::type_index, PageWindowFactory> factories;
  return factories;
}

void MirrorControl(wxWindow* window, const PropertyControl& state) {
  if (window->IsShown() != state.visible) window->Show(state.visible);
  if (window->IsEnabled() != state.enabled) window->Enable(state.enabled);
  if (auto* box = dynamic_cast<wxCheckBox*>(window)) {
    box->SetValue(state.checked != 0);
  } else if (auto* radio = dynamic_cast<wxRadioButton*>(window)) {
    if (radio->GetValue() != (state.checked != 0)) radio->SetValue(state.checked != 0);
  } else if (auto* items = dynamic_cast<wxItemContainer*>(window)) {
    std::vector<wxString> wanted;
    for (const std::string& item : state.items) wanted.push_back(ToWx(item));
    bool same = items->GetCount() == wanted.size();
    for (unsigned i = 0; same && i < wanted.size(); ++i) same = items->GetString(i) == wanted[i];
    if (!same) {
      items->Clear();
      for (const wxString& item : wanted) items->Append(item);
    }
    if (auto* choice = dynamic_cast<wxChoice*>(window))
      choice->SetSelection(state.selection >= 0 && state.selection < int(wanted.size()) ? state.selection
                                                                                        : wxNOT_FOUND);
  } else if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) {
    if (FromWx(edit->GetValue()) != state.text) edit->ChangeValue(ToWx(state.text));
  } else if (auto* label = dynamic_cast<wxStaticText*>(window)) {
    if (!state.text.empty() && FromWx(label->GetLabel()) != state.text) label->SetLabel(ToWx(state.text));
  }
}

}  // namespace

wxWindow* FirstFocusable(wxWindow* parent) {
  for (wxWindow* child : parent->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled()) continue;
    if (wxWindow* inner = FirstFocusable(child)) return inner;
    if (child->CanAcceptFocusFromKeyboard()) return child;
  }
  return nullptr;
}

wxString TabText(const std::string& caption) {
  std::string text;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return ToWx(text);
}

CSheetDialog::CSheetDialog(wxWindow* parent, const std::string& caption, bool applyButton, bool wizard)
    : m_wizard(wizard) {
  // Created here rather than by the base's constructor, so that the wizard gets its tabless book.
  Create(parent, wxID_ANY, ToWx(caption));
  if (!wizard) {
    CreateButtons(wxOK | wxCANCEL | (applyButton ? wxAPPLY : 0));
    return;
  }
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddStretchSpacer();
  row->Add(new wxButton(this, kSheetWizardBack, "< &Back"), 0, wxALL, 3);
  row->Add(new wxButton(this, kSheetWizardNext, "&Next >"), 0, wxALL, 3);
  row->Add(new wxButton(this, kSheetWizardFinish, "Finish"), 0, wxALL, 3);
  row->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 3);
  GetInnerSizer()->Add(row, 0, wxEXPAND | wxALL, 4);
}

wxBookCtrlBase* CSheetDialog::CreateBookCtrl() {
  if (m_wizard) return new wxSimplebook(this, wxID_ANY);
  return wxPropertySheetDialog::CreateBookCtrl();
}

void CSheetDialog::ShowWizardButtons(int32_t flags) {
  if (!m_wizard) return;
  wxWindow* back = FindWindow(kSheetWizardBack);
  wxWindow* next = FindWindow(kSheetWizardNext);
  wxWindow* finish = FindWindow(kSheetWizardFinish);
  const bool finishShown = (flags & (kWizardFinish | kWizardDisabledFinish)) != 0;
  wxWindow* focus = wxWindow::FindFocus();
  back->Enable((flags & kWizardBack) != 0);
  next->Show(!finishShown);
  next->Enable((flags & kWizardNext) != 0);
  finish->Show(finishShown);
  finish->Enable((flags & kWizardFinish) != 0);
  wxWindow* defaultButton = finishShown ? finish : next;
  if (auto* button = dynamic_cast<wxButton*>(defaultButton)) button->SetDefault();
  Layout();
  // A button that the user pressed and that is now greyed or hidden (Back on the first page) would keep the
  // keys, and no key would reach the wizard: they go to the default button, or to Cancel. The toolkit may give
  // the pressed button the focus only after its press is handled, so this is looked at again afterwards.
  MoveFocusOffGreyedButton(focus);
  CallAfter([this] { MoveFocusOffGreyedButton(wxWindow::FindFocus()); });
}

void CSheetDialog::MoveFocusOffGreyedButton(wxWindow* focus) {
  wxWindow* back = FindWindow(kSheetWizardBack);
  wxWindow* next = FindWindow(kSheetWizardNext);
  wxWindow* finish = FindWindow(kSheetWizardFinish);
  GtkWidget* gtkFocus = GetHandle() && GTK_IS_WINDOW(GetHandle()) ? gtk_window_get_focus(GTK_WINDOW(GetHandle())) : nullptr;
  // GTK takes the focus from a widget that goes grey or hidden and gives it to nobody.
  bool stuck = IsShown() && !gtkFocus;
  for (wxWindow* button : {back, next, finish})
    if (button && (focus == button || (gtkFocus && gtkFocus == button->GetHandle())) &&
        (!button->IsEnabled() || !button->IsShown()))
      stuck = true;
  if (!stuck) return;
  wxWindow* target = finish && finish->IsShown() ? finish : next;
  if (target && target->IsEnabled() && target->IsShown())
    target->SetFocus();
  else if (wxWindow* cancel = FindWindow(wxID_CANCEL))
    cancel->SetFocus();
}

void CSheetDialog::Finish() {
  LayoutDialog();
  ApplyDialogFont(this, m_font, 13);
  wxBookCtrlBase* book = GetBookCtrl();
  for (size_t i = 0; i < book->GetPageCount(); ++i) ApplyDialogFont(book->GetPage(i), m_font, 13);
  // A child panel that grows once shown grows the sheet: it stays whole all the same.
  KeepFittingAsItGrows(*this, *GetBookCtrl());
}

void CSheetDialog::KeepWhole() { FitIntoWorkArea(*this, *GetBookCtrl()); }

CPropertyPageWindow::CPropertyPageWindow(wxWindow* parent, CPropertyPage& logic)
    : wxPanel(parent, wxID_ANY), m_logic(logic) {}

wxWindow* CPropertyPageWindow::FirstField() { return FirstFocusable(this); }

void CPropertyPageWindow::Link(wxWindow* control, int32_t id) { m_links[id] = control; }

wxWindow* CPropertyPageWindow::Linked(int32_t id) const {
  auto it = m_links.find(id);
  return it == m_links.end() ? nullptr : it->second;
}

void CPropertyPageWindow::Mirror() {
  // Setting a control's value can raise its own event, which must not reach the logic again.
  if (m_mirroring) return;
  m_mirroring = true;
  for (const auto& [id, window] : m_links) MirrorControl(window, m_logic.Ctl(id));
  m_mirroring = false;
  Layout();
}

void CPropertyPageWindow::Forward(const std::function<void()>& handler) {
  if (m_mirroring) return;
  handler();
  m_logic.NotifyChanged();
}

void CPropertyPageWindow::Forward(int32_t id, const std::function<void()>& handler) {
  if (m_mirroring) return;
  if (wxWindow* window = Linked(id)) {
    PropertyControl& state = m_logic.Ctl(id);
    if (auto* box = dynamic_cast<wxCheckBox*>(window))
      state.checked = box->GetValue() ? 1 : 0;
    else if (auto* radio = dynamic_cast<wxRadioButton*>(window))
      state.checked = radio->GetValue() ? 1 : 0;
    else if (auto* choice = dynamic_cast<wxChoice*>(window))
      state.selection = choice->GetSelection();
    else if (auto* edit = dynamic_cast<wxTextCtrl*>(window))
      state.text = FromWx(edit->GetValue());
  }
  Forward(handler);
}

void RegisterPageWindow(std::type_index logicClass, PageWindowFactory make) {
  PageWindowFactories()[logicClass] = std::move(make);
}

bool RunPropertySheet(CPropertySheet& sheet) {
  wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  sheet.SetHasParentWindow(parent != nullptr);
  CSheetDialog dialog(parent, sheet.Caption(), sheet.HasApplyButton() && !sheet.IsWizard(), sheet.IsWizard());
  wxBookCtrlBase* book = dialog.GetBookCtrl();
  std::vector<CPropertyPageWindow*> windows;
  CPropertyPageSet& pages = sheet.Pages();
  for (int i = 0; i < pages.Count(); ++i) {
    CPropertyPage& logic = pages.Page(i);
    auto it = PageWindowFactories().find(typeid(logic));
    CPropertyPageWindow* window =
        it != PageWindowFactories().end() ? it->second(book, logic) : new CPropertyPageWindow(book, logic);
    windows.push_back(window);
    book->AddPage(window, TabText(logic.Caption()), false);
  }
  wxWindow* apply = dialog.FindWindow(wxID_APPLY);

  // Shows what the logic now holds: the active tab, the Apply button, the pages' controls; ends when it ended.
  auto sync = [&] {
    const int active = pages.ActiveIndex();
    if (active >= 0 && book->GetSelection() != active) book->ChangeSelection(active);
    if (active >= 0) windows[active]->Mirror();
    if (apply) apply->Enable(sheet.ApplyEnabled());
    dialog.ShowWizardButtons(sheet.WizardButtons());
    if (sheet.IsEnded() && dialog.IsModal()) dialog.EndModal(sheet.ModalResult());
  };
  for (int i = 0; i < pages.Count(); ++i)
    pages.Page(i).SetChangeListener([&, i] {
      windows[i]->Mirror();
      if (apply) apply->Enable(sheet.ApplyEnabled());
      dialog.ShowWizardButtons(sheet.WizardButtons());
    });

  // What was typed on the page in front reaches its logic before another page comes, however it comes (a
  // tab clicked, Ctrl+Page Down, an Alt+letter): the toolkit hides no notebook page, so the page cannot see it go.
  auto readBackActive = [&] {
    if (const int active = pages.ActiveIndex(); active >= 0) windows[active]->ReadBack();
  };
  book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, [&](wxBookCtrlEvent& event) {
    if (event.GetEventObject() != book) return event.Skip();
    readBackActive();
    if (!pages.Activate(event.GetSelection())) event.Veto();
  });
  book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [&](wxBookCtrlEvent& event) {
    event.Skip();
    if (event.GetEventObject() == book) sync();
  });
  auto press = [&](int32_t id) {
    readBackActive();
    sheet.PressButton(id);
    sync();
  };
  dialog.Bind(
      wxEVT_BUTTON, [&](wxCommandEvent&) { press(kSheetOk); }, wxID_OK);
  dialog.Bind(
      wxEVT_BUTTON, [&](wxCommandEvent&) { press(kSheetCancel); }, wxID_CANCEL);
  dialog.Bind(
      wxEVT_BUTTON, [&](wxCommandEvent&) { press(kSheetApplyNow); }, wxID_APPLY);
  for (int32_t id : {kSheetWizardBack, kSheetWizardNext, kSheetWizardFinish})
    dialog.Bind(
        wxEVT_BUTTON, [&, id](wxCommandEvent&) { press(id); }, id);
  dialog.Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent&) { press(kSheetCancel); });
  // Alt+letter: the tab that underlines the letter; Return: the default button (OK); any other key goes on to
  // the page.
  dialog.Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.GetModifiers() == wxMOD_NONE &&
        ReturnPressesDefaultButton(dialog))
      return;
    // A wizard has no tabs to pick: its pages are reached by Back and Next only.
    const bool altLetter = !sheet.IsWizard() && event.GetModifiers() == wxMOD_ALT && key > 32 && key < 256;
    if (altLetter) readBackActive();
    if (altLetter && sheet.PreTranslateSysKey(std::toupper(static_cast<unsigned char>(key)))) {
      sync();
      return;
    }
    event.Skip();
  });

  dialog.Finish();
  // The sheet's own font object, given as the sheet's initialisation gives it.
  wxFont ownFont;
  if (const int32_t height = sheet.OwnDialogFontHeight(); height > 0) ApplyDialogFont(&dialog, ownFont, height);
  sheet.Open();
  sync();
  dialog.KeepWhole();
  // The keys go to the page, not to its tab: what is typed at once lands in its first field.
  if (const int active = pages.ActiveIndex(); active >= 0)
    if (wxWindow* field = windows[active]->FirstField()) field->SetFocus();
  const int result = dialog.ShowModal();
  for (int i = 0; i < pages.Count(); ++i) pages.Page(i).SetChangeListener(nullptr);
  return result == kSheetOk || result == kSheetWizardFinish;
}

}  // namespace zt
