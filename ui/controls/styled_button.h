// The window of the styled button: a custom control that draws face, border, image and wrapped caption as its
// core (platform/controls/styled_button.h) decides, in the system's colours, and sends wxEVT_BUTTON on a click.
// A transparent button's face is the parent's picture under it; the button has its own cursor and tooltip.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/timer.h>

#include "platform/controls/styled_button.h"

class wxDC;

namespace zt {

class CTipPopup;

// Sent to the menu-notification window before the drop-down menu opens: the id is the notification's message,
// the client data the menu, the extra long the notification's lParam. The window may change the menu.
wxDECLARE_EVENT(EVT_STYLED_BUTTON_MENU, wxCommandEvent);

class CStyledButtonWindow : public wxControl {
 public:
  CStyledButtonWindow(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                      bool checkButton);
  ~CStyledButtonWindow() override { m_tipTimer.Stop(); }

  CStyledButton& Core() { return m_core; }
  // The image of both states, the normal one generated from it (kImageOutGray, kImageOutDark) or none.
  void SetImage(const wxBitmap& image, int32_t generatedOut = kImageOutNone);
  void SetCheck(bool checked);
  bool GetCheck() const { return m_core.GetCheck(); }
  bool Enable(bool enable = true) override;

  // The button's own tooltip (the core's tooltip rules), from a text or a string resource (an empty or missing
  // string does nothing).
  void SetTooltipText(const wxString& text, bool activate = true);
  void SetTooltipText(uint32_t stringId, bool activate);
  void EnableTooltip(bool enable) { m_core.EnableTooltip(enable); }
  void UseBalloonTooltip() { m_core.UseBalloonTooltip(); }
  // The tooltip window while it is up, else null.
  CTipPopup* ShownTooltip() const;

  // The cursor over the button: one of the program's cursor resources, 0 for the standard one.
  int32_t SetButtonCursor(uint32_t cursorId);

  // Transparent mode; the parent's picture is captured at the next painting, or given by CaptureBackground
  // from a DC whose pixels can be read (a memory DC with the parent's picture). 5 outside transparent mode,
  // for no DC or one that cannot be read.
  void SetTransparent();
  int32_t CaptureBackground(wxDC* parentDC);

  // Resizes the button to its image (slot 0) without moving it; false without an image.
  bool FitToImage();
  // EVT_STYLED_BUTTON_MENU goes to window (null: none) before the drop-down menu opens.
  void SetMenuNotify(wxEvtHandler* window, int message, long lParam);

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
  void PaintFace(wxDC& dc, const wxSize& size);
  bool CaptureParentPicture();
  void SetFaceBitmap();
  void HideTooltip();

  CStyledButton m_core;
  wxBitmap m_face;  // the captured picture as drawn
  wxTimer m_tipTimer;
  CTipPopup* m_tip = nullptr;
};

}  // namespace zt
