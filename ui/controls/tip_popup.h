// The styled button's own tooltip window: the tip's text, wrapped at its maximum width, on the system's
// tooltip colours, as a plain box or, in the balloon style, a rounded balloon with a tail pointing up at the
// pointer.
#pragma once

#include <wx/popupwin.h>

namespace zt {

class CTipPopup : public wxPopupWindow {
 public:
  explicit CTipPopup(wxWindow* parent);

  // Shows text with its tail (or top-left corner) at the screen point.
  void ShowTip(const wxString& text, bool balloon, int maxWidth, const wxPoint& at);
  bool IsBalloon() const { return m_balloon; }
  const wxString& Text() const { return m_text; }

  // Height of the balloon's tail above its body.
  static constexpr int kTail = 10;

 private:
  void OnPaint(wxPaintEvent& event);

  wxString m_text, m_wrapped;
  bool m_balloon = false;
};

// Breaks text at spaces so that each line fits the width (a single long word stays whole).
wxString WrapWords(wxDC& dc, const wxString& text, int width);

}  // namespace zt
