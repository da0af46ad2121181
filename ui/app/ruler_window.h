// The ruler bars of a label window: one along the top, one down the left of the design view. Each follows
// the frame's active view on idle (unit, page geometry, scroll, the pointer's mark) and paints through a
// buffer; the vertical bar's numbers run upward.
#pragma once

#include <wx/window.h>

#include <functional>

#include "app/ruler_bar.h"

namespace zt {

class CView;

class CRulerWindow : public wxWindow {
 public:
  // activeView answers the frame's view, or null when there is none (the bar then keeps its last picture).
  CRulerWindow(wxWindow* parent, wxWindowID id, RulerAxis axis, std::function<CView*()> activeView);

  const CRulerBar& Bar() const { return m_bar; }
  void SetUnit(int32_t unit) { m_bar.SetUnit(unit); }
  // The idle update; true when it asked for a repaint.
  bool UpdateFromView();

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnIdle(wxIdleEvent& event);
  void Paint(wxDC& dc);
  const wxFont& NumberFont(RulerFont font) const;

  CRulerBar m_bar;
  std::function<CView*()> m_activeView;
  wxFont m_numbersFont, m_smallFont, m_captionFont;
};

// For the child frame: a bar of either axis.
wxWindow* CreateRulerWindow(wxWindow* parent, wxWindowID id, bool vertical, std::function<CView*()> activeView);

}  // namespace zt
