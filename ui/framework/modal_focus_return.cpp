#include "ui/framework/modal_focus_return.h"

#include <wx/modalhook.h>
#include <wx/nonownedwnd.h>
#include <wx/weakref.h>
#include <wx/wx.h>

#include <vector>

namespace zt {
namespace {

class CModalFocusReturn;
CModalFocusReturn* g_hook = nullptr;

class CModalFocusReturn : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dialog) override {
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* top = focus ? wxGetTopLevelParent(focus) : nullptr;
    if (!top) top = wxGetActiveWindow();
    if (!top && wxTheApp) top = wxTheApp->GetTopWindow();
    if (top == dialog) top = nullptr;
    m_opened.push_back({dialog, wxWeakRef<wxWindow>(top), wxWeakRef<wxWindow>(focus)});
    return wxID_NONE;
  }

  void Exit(wxDialog* dialog) override {
    // Dialogs end in the reverse order of their opening; one that did not is dropped with those above it.
    while (!m_opened.empty()) {
      Opened opened = m_opened.back();
      m_opened.pop_back();
      if (opened.dialog != dialog) continue;
      wxWindow* top = opened.top.get();
      if (!top || !wxTheApp) return;
      // After the dialog is hidden and its loop has returned; not when another dialog has opened since (the
      // program went on to its next question), which keeps the keys.
      wxWeakRef<wxWindow> topRef(top), focusRef(opened.focus);
      wxTheApp->CallAfter([this, topRef, focusRef] {
        if (g_hook != this) return;
        wxWindow* back = topRef.get();
        if (!back || !back->IsShown() || back->IsBeingDeleted()) return;
        if (!m_opened.empty() && m_opened.back().dialog != back) return;
        if (auto* owned = dynamic_cast<wxNonOwnedWindow*>(back)) owned->Raise();
        wxWindow* focus = focusRef.get();
        if (focus && focus->IsShownOnScreen() && focus->IsEnabled() && wxGetTopLevelParent(focus) == back)
          focus->SetFocus();
      });
      return;
    }
  }

 private:
  struct Opened {
    wxDialog* dialog;
    wxWeakRef<wxWindow> top;
    wxWeakRef<wxWindow> focus;
  };
  std::vector<Opened> m_opened;
};

}  // namespace

void InstallModalFocusReturn() {
  if (g_hook) return;
  g_hook = new CModalFocusReturn;
  g_hook->Register();
}

void RemoveModalFocusReturn() {
  if (!g_hook) return;
  g_hook->Unregister();
  delete g_hook;
  g_hook = nullptr;
}

}  // namespace zt
