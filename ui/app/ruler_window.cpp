/*
 * Draws a ruler bar from the state held in m_bar and keeps that state in step with the active
 * label view. On idle, the view's settings, the canvas position, the bar's size and the pointer go
 * into m_bar, and a repaint is asked for when its Update returns true. Painting reads m_bar and
 * the system colours and never the view, so the last picture can be redrawn when no view is
 * active.
 */
#include "ui/app/ruler_window.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

#include "ui/core/text.h"
#include "view/label_view.h"

namespace zt {
namespace {

// The width of 0 leaves the glyph width to the font; the height is in pixels, not points, to suit
// a scale laid out in pixels.
wxFont RulerFontOfHeight(int pixels) {
  return wxFont(wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_ROMAN).FaceName("Times New Roman"));
}

// An axis-aligned line of one pixel whose end pixel is not drawn; filled, so no pixel is shared half.
void Line(wxDC& dc, int x0, int y0, int x1, int y1) {
  // The rectangles have their exact size only under a transparent pen, which Paint selects first.
  // A slanted or empty line draws nothing.
  if (x0 == x1) {
    if (y1 > y0) dc.DrawRectangle(x0, y0, 1, y1 - y0);
    if (y1 < y0) dc.DrawRectangle(x0, y1 + 1, 1, y0 - y1);
  } else if (y0 == y1) {
    if (x1 > x0) dc.DrawRectangle(x0, y0, x1 - x0, 1);
    // Drawn backwards, the start pixel still counts and the end does not: from 20 to 0 the
    // rectangle starts at 1 and is 20 wide, covering 1 to 20.
    if (x1 < x0) dc.DrawRectangle(x1 + 1, y0, x0 - x1, 1);
  }
}

// Right and bottom are exclusive. The brush stays selected in dc, so a Line that follows needs its
// own brush set again.
void Fill(wxDC& dc, const wxColour& colour, int left, int top, int right, int bottom) {
  dc.SetBrush(wxBrush(colour));
  dc.DrawRectangle(left, top, right - left, bottom - top);
}

}  // namespace

CRulerWindow::CRulerWindow(wxWindow* parent, wxWindowID id, RulerAxis axis, std::function<CView*()> activeView)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      m_bar(axis),
      m_activeView(std::move(activeView)),
      m_numbersFont(RulerFontOfHeight(11)),
      m_smallFont(RulerFontOfHeight(9)),
      m_captionFont(RulerFontOfHeight(10)) {
  // Stops the system from erasing the background before a paint; Paint must therefore cover the
  // whole window, which its Clear does.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetCursor(wxCursor(wxCURSOR_ARROW));
  const int thickness = CRulerBar::Thickness(axis);
  // Only the thickness is fixed; -1 leaves the length to the layout.
  SetMinSize(axis == RulerAxis::horizontal ? wxSize(-1, thickness) : wxSize(thickness, -1));
  Bind(wxEVT_PAINT, &CRulerWindow::OnPaint, this);
  Bind(wxEVT_IDLE, &CRulerWindow::OnIdle, this);
  Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) {
    Refresh();
    e.Skip();
  });
}

wxSize CRulerWindow::DoGetBestSize() const {
  const int thickness = CRulerBar::Thickness(m_bar.Axis());
  return wxSize(thickness, thickness);
}

bool CRulerWindow::UpdateFromView() {
  // A ruler of a hidden frame (a print from the command line keeps it so) has no place on the screen to measure
  // from, and nothing of it shows.
  if (!IsShownOnScreen()) return false;
  auto* view = dynamic_cast<CLabelView*>(m_activeView ? m_activeView() : nullptr);
  if (!view || !view->GetDocument()) return false;
  RulerWindowPlace place;
  if (auto* canvas = dynamic_cast<wxWindow*>(view->GetHost()); canvas && canvas->IsShownOnScreen()) {
    // The canvas is another window, so its corner goes through screen coordinates: at (125, 223)
    // on a screen where this bar starts at (100, 200), it becomes (25, 23).
    const wxPoint origin = ScreenToClient(canvas->ClientToScreen(wxPoint(0, 0)));
    place.viewOrigin = {origin.x, origin.y};
  }
  const wxSize size = GetClientSize();
  place.width = size.x, place.height = size.y;
  const wxPoint pointer = ScreenToClient(wxGetMousePosition());
  place.pointer = {pointer.x, pointer.y};
  // Without this test every idle event would repaint the bar.
  if (!m_bar.Update(ReadRulerView(*view), place)) return false;
  Refresh(false);
  return true;
}

void CRulerWindow::OnIdle(wxIdleEvent& event) {
  UpdateFromView();
  event.Skip();
}

void CRulerWindow::OnPaint(wxPaintEvent&) {
  wxBufferedPaintDC dc(this);
  Paint(dc);
}

const wxFont& CRulerWindow::NumberFont(RulerFont font) const {
  switch (font) {
    case RulerFont::smallNumbers:
      return m_smallFont;
    case RulerFont::caption:
      return m_captionFont;
    default:
      return m_numbersFont;
  }
}

void CRulerWindow::Paint(wxDC& dc) {
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
  const bool horizontal = m_bar.Axis() == RulerAxis::horizontal;
  const int end = m_bar.BandEnd();
  const LabelPoint origin = m_bar.ScaleOrigin();

  // Nothing of the scale reaches the vertical bar's first column; it shows the bar's face.
  dc.SetBackground(wxBrush(face));
  dc.Clear();
  dc.SetPen(*wxTRANSPARENT_PEN);

  // From here coordinates count from the scale's origin; the fills begin at -2000 to cover the
  // stretch before zero too.
  dc.SetDeviceOrigin(origin.x, origin.y);
  if (horizontal) {
    Fill(dc, face, -2000, -3, end, 23);
    Fill(dc, window, -2000, 2, end, 18);
  } else {
    Fill(dc, face, -2, -2000, 23, end);
    Fill(dc, window, 2, -2000, 18, end);
  }

  const RulerScale scale = m_bar.Scale();
  dc.SetBrush(wxBrush(text));
  for (const RulerTick& t : scale.ticks) {
    if (horizontal)
      Line(dc, t.along, t.across, t.along, t.acrossEnd);
    else
      Line(dc, t.across, t.along, t.acrossEnd, t.along);
  }
  dc.SetFont(NumberFont(scale.numberFont));
  dc.SetTextForeground(text);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  for (const RulerNumber& n : scale.numbers) {
    const wxString label = ToWx(n.text);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(label, &w, &h);
    // The extent is that of the unrotated text on both axes.
    const RulerTextOrigin at = NumberTextOrigin(m_bar.Axis(), n.along, w, h);
    if (horizontal)
      dc.DrawText(label, at.x, at.y);
    else
      dc.DrawRotatedText(label, at.x, at.y, 90);
  }

  // PointerAlong is taken in window coordinates, so the origin goes back to the corner first.
  dc.SetDeviceOrigin(0, 0);
  dc.SetBrush(wxBrush(wxColour(200, 108, 0)));
  if (horizontal)
    Line(dc, m_bar.PointerAlong(), 6, m_bar.PointerAlong(), 20);
  else
    Line(dc, 6, m_bar.PointerAlong(), 20, m_bar.PointerAlong());

  if (horizontal) {
    // Drawn after the scale and the pointer's mark, to cover whatever of them reaches the
    // caption's corner.
    Fill(dc, face, 0, 0, 23, 23);
    const RulerCaption caption = GetRulerCaption(m_bar.Unit());
    dc.SetFont(m_captionFont);
    dc.DrawText(ToWx(caption.text), caption.x, caption.y);
  }

  dc.SetDeviceOrigin(origin.x, origin.y);
  dc.SetBrush(wxBrush(shadow));
  if (horizontal)
    Line(dc, -2000, -2, end, -2);
  else
    Line(dc, -2, -2000, -2, end);
  dc.SetBrush(wxBrush(highlight));
  if (horizontal)
    Line(dc, -2000, -1, end, -1);
  else
    Line(dc, -1, -2000, -1, end);

  if (horizontal) {
    dc.SetDeviceOrigin(0, 0);
    dc.SetBrush(wxBrush(shadow));
    Line(dc, 0, 2, 0, 1440);
    Line(dc, 20, 2, 20, 22);
    // Running leftwards fills the corner pixel (20, 22), which the line above leaves out.
    Line(dc, 20, 22, 0, 22);
    dc.SetBrush(wxBrush(highlight));
    Line(dc, 1, 2, 1, 1440);
    Line(dc, 19, 2, 19, 21);
    Line(dc, 19, 21, 0, 21);
  }
}

wxWindow* CreateRulerWindow(wxWindow* parent, wxWindowID id, bool vertical, std::function<CView*()> activeView) {
  // The parent window owns the bar and deletes it with its other children.
  return new CRulerWindow(parent, id, vertical ? RulerAxis::vertical : RulerAxis::horizontal, std::move(activeView));
}

}  // namespace zt
