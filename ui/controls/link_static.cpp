/*
 * Shows a link whose look is decided by a core object. Motion, timer ticks and clicks go to the
 * core, and ShowCore copies its font choice, colour and address back to the window. Hovering
 * begins with a motion event and ends through a timer that polls the pointer.
 */
#include "ui/controls/link_static.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

#include <algorithm>

#include "ui/controls/system_colours.h"
#include "ui/core/text.h"

namespace zt {

// The no-autoresize style leaves sizing to FitToText, so label and font changes do not resize the
// control themselves.
CLinkStaticWindow::CLinkStaticWindow(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                                     const wxSize& size, long style)
    : wxGenericStaticText(parent, id, text, pos, size, style | wxST_NO_AUTORESIZE),
      m_hover(this, CLinkStatic::kHoverTimerId) {
  ReadSystemColours();
  SetLabel(ToWx(m_core.Subclass(FromWx(text))));
  m_normal = wxFont(wxFontInfo(wxSize(0, 13)).FaceName("Verdana"));
  m_underlined = m_normal;
  m_underlined.SetUnderlined(true);
  SetCursor(wxCursor(wxCURSOR_HAND));
  Bind(wxEVT_MOTION, &CLinkStaticWindow::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CLinkStaticWindow::OnLeftUp, this);
  Bind(wxEVT_TIMER, &CLinkStaticWindow::OnTimer, this, CLinkStatic::kHoverTimerId);
  ShowCore();
}

CLinkStaticWindow::~CLinkStaticWindow() { m_hover.Stop(); }

void CLinkStaticWindow::ShowCore() {
  SetFont(m_core.ShowsUnderlined() ? m_underlined : m_normal);
  SetForegroundColour(ColourToWx(m_core.TextColour()));
  SetToolTip(ToWx(m_core.GetURL()));
  FitToText();
  Refresh();
}

void CLinkStaticWindow::FitToText() {
  if (!m_core.GetAutoSize()) return;
  wxClientDC dc(this);
  // Measured in the underlined font in both states, so hovering does not change the size.
  dc.SetFont(m_underlined);
  const wxSize extent = dc.GetMultiLineTextExtent(GetLabel());
  const wxRect r = GetRect();
  const wxSize nonClient = GetSize() - GetClientSize();
  const long style = GetWindowStyle();
  const CLinkStatic::Alignment alignment = (style & wxALIGN_CENTER_HORIZONTAL) ? CLinkStatic::kAlignCenter
                                           : (style & wxALIGN_RIGHT)           ? CLinkStatic::kAlignRight
                                                                               : CLinkStatic::kAlignLeft;
  const ControlRect fitted = CLinkStatic::FitToText({r.x, r.y, r.x + r.width, r.y + r.height}, extent.x, extent.y,
                                                    nonClient.x, nonClient.y, alignment, false);
  // Never lower than the text plus the border: text 16, border 2 and a fitted height of 14 give
  // 18.
  const int height = std::max(fitted.Height(), extent.y + nonClient.y);
  SetSize(fitted.left, fitted.top, fitted.Width(), height);
  // Keeps a sizer from shrinking the link below its text at the next layout.
  SetMinSize(wxSize(fitted.Width(), height));
}

void CLinkStaticWindow::OnMotion(wxMouseEvent& event) {
  if (m_core.OnMouseMove()) {
    ShowCore();
    m_hover.Start(CLinkStatic::kHoverTimerMs);
  }
  event.Skip();
}

void CLinkStaticWindow::OnTimer(wxTimerEvent&) {
  // The real pointer position is read because a pointer that has left the window sends it no more
  // motion events.
  const wxPoint pointer = ScreenToClient(wxGetMousePosition());
  if (m_core.OnTimer(GetClientRect().Contains(pointer))) {
    m_hover.Stop();
    ShowCore();
  }
}

void CLinkStaticWindow::OnLeftUp(wxMouseEvent& event) {
  m_core.OnClick();
  ShowCore();
  event.Skip();
}

}  // namespace zt
