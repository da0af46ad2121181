// The window of an edit control of the family: a single-line wxTextCtrl that hands typed characters, Delete,
// the loss of focus, paste, cut and the left click to its core (platform/controls), shows what the core
// decides, and checks every text the program sets.
#pragma once

#include <wx/textctrl.h>

#include "platform/controls/edit_host.h"
#include "platform/controls/format_edit.h"

namespace zt {

class CFormatEditWindow : public wxTextCtrl, private IEditHost {
 public:
  CFormatEditWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);
  ~CFormatEditWindow() override;

  CFormatEdit& Core() { return m_core; }

 protected:
  // Called by the concrete control once its behaviour is in place.
  void AttachCore();
  // SetValue and ChangeValue both end here.
  void DoSetValue(const wxString& value, int flags) override;

 private:
  void LoadFromWindow();
  void ShowCore();
  void WriteWindow(const wxString& text, int flags);
  void OnTextEvent(wxCommandEvent& event);
  void OnCharEvent(wxKeyEvent& event);
  void OnKeyDownEvent(wxKeyEvent& event);
  void OnKillFocusEvent(wxFocusEvent& event);
  void OnPasteEvent(wxClipboardTextEvent& event);
  void OnCutEvent(wxClipboardTextEvent& event);
  void OnLeftDownEvent(wxMouseEvent& event);

  void StateChanged() override;
  void Beep() override;
  void ShowMessage(std::string_view text, unsigned style) override;
  void FocusBack() override;
  void CopyToClipboard(std::string_view text) override;
  uint32_t DefaultBackgroundColor() const override;
  uint32_t DefaultTextColor() const override;
  void ColorsChanged() override;
  std::string LoadString(uint32_t id) const override;

  CFormatEdit m_core;
  // While a program write is checked, the window is written once at its end.
  bool m_settingValue = false;
  // While the window is written from the core; its own text events are not checked again.
  bool m_writing = false;
};

}  // namespace zt
