// The window of the styled button: a custom control that draws face, border, image and wrapped caption as its
// core (platform/controls/styled_button.h) decides, in the system's colours, and sends wxEVT_BUTTON on a click.
#pragma once

#include <wx/control.h>

#include "platform/controls/styled_button.h"

class wxBitmap;

namespace zt {

class CStyledButtonWindow : public wxControl {
 public:
  CStyledButtonWindow(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                      bool checkButton);

  CStyledButton& Core() { return m_core; }
  // The image of both states, the normal one generated from it (kImageOutGray, kImageOutDark) or none.
  void SetImage(const wxBitmap& image, int32_t generatedOut = kImageOutNone);
  void SetCheck(bool checked);
  bool GetCheck() const { return m_core.GetCheck(); }
  bool Enable(bool enable = true) override;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void OnKey(wxKeyEvent& event);
  void Click();

  CStyledButton m_core;
};

}  // namespace zt
