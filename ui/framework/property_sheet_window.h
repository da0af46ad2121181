// The one window of every property sheet: a wxPropertySheetDialog over the sheet's logic (CObjectSheet
// descriptions with their own page windows, and CPropertySheet with one window per page logic class). Page
// windows mirror what their logic shows and forward the user's events to it.
#pragma once

#include <wx/panel.h>
#include <wx/propdlg.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <typeindex>

#include "platform/framework/property_page.h"
#include "platform/framework/property_sheet.h"

namespace zt {

// The first control under parent, in the order Tab walks them, that a user can type into or press; none when
// every one is hidden or greyed.
wxWindow* FirstFocusable(wxWindow* parent);

// The tab text of a raw caption: wxGTK tabs show "&" as it is, so "&" goes and "&&" stays one "&".
wxString TabText(const std::string& caption);

// The dialog of every sheet: the program's dialog font, OK, Cancel and, when asked, Apply (12321). The wizard
// form shows one page at a time without tabs, with Back (12323), Next (12324), Finish (12325) and Cancel.
class CSheetDialog : public wxPropertySheetDialog {
 public:
  CSheetDialog(wxWindow* parent, const std::string& caption, bool applyButton, bool wizard = false);
  // Gives the dialog font to the sheet and its pages once they are all added.
  void Finish();
  bool IsWizard() const { return m_wizard; }
  // Shows the wizard buttons that the flags (kWizard* of property_sheet.h) offer.
  void ShowWizardButtons(int32_t flags);
  // Moves the keys from a wizard button that is greyed or hidden to one that takes them.
  void MoveFocusOffGreyedButton(wxWindow* focus);
  // Keeps the sheet whole on the screen's work area, its buttons in sight: where its pages would make it taller
  // (or wider) than the area, the book gives up the difference. The pages are laid out for all their controls
  // before their logic decides which show, and the page in front seldom needs the room the largest asked for.
  void KeepWhole();

 protected:
  wxBookCtrlBase* CreateBookCtrl() override;

 private:
  wxFont m_font;
  bool m_wizard;
};

class CPropertyPageWindow : public wxPanel {
 public:
  CPropertyPageWindow(wxWindow* parent, CPropertyPage& logic);

  CPropertyPage& Logic() { return m_logic; }
  // Shows the logic's state: every linked control, then what the page adds.
  virtual void Mirror();
  // Hands what the user typed to the logic before a button of the sheet runs; linked controls are read as
  // their events come, so only pages that read their controls themselves need it.
  virtual void ReadBack() {}
  // The control that takes the keys when the sheet opens on this page: the first one a user can type into or
  // press, in the order Tab walks them; a page whose main entry comes later names it.
  virtual wxWindow* FirstField();

 protected:
  // Ties a control to the logic's control of that id (shown, enabled, text, items, selection, check).
  void Link(wxWindow* control, int32_t id);
  // Runs a handler of the logic for a user event, then shows the outcome.
  void Forward(const std::function<void()>& handler);
  // The same, once the linked control's new check, selection or text is in the logic's control of that id.
  void Forward(int32_t id, const std::function<void()>& handler);
  // The control of that id: what the page window reads back into the logic.
  wxWindow* Linked(int32_t id) const;

 private:
  CPropertyPage& m_logic;
  std::map<int32_t, wxWindow*> m_links;
  bool m_mirroring = false;
};

using PageWindowFactory = std::function<CPropertyPageWindow*(wxWindow* parent, CPropertyPage& logic)>;

// The window of a page logic class; a logic class without one gets an empty page.
void RegisterPageWindow(std::type_index logicClass, PageWindowFactory make);
template <class Logic, class Window>
void RegisterPageWindow() {
  RegisterPageWindow(typeid(Logic), [](wxWindow* parent, CPropertyPage& logic) -> CPropertyPageWindow* {
    return new Window(parent, static_cast<Logic&>(logic));
  });
}

// Runs the sheet modally (registered with the dialog runner for CPropertySheet).
bool RunPropertySheet(CPropertySheet& sheet);

}  // namespace zt
