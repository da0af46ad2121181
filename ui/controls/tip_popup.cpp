/*
 * Measures, shapes and paints a tooltip window. ShowTip wraps the text, sizes the window from it,
 * sets its outline and shows it; OnPaint later draws from the stored wrapped text and balloon
 * flag. Both use the same font and the same padding and tail constants, so a change to one must be
 * matched in the other or the text no longer fits.
 */
#include "ui/controls/tip_popup.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/region.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

constexpr int kPadding = 5, kRadius = 8, kTailWidth = 12, kTailLeft = 12;

// The balloon's outline: a rounded body below a tail whose tip is the window's point (kTailLeft, 0).
wxRegion BalloonShape(const wxSize& size) {
  wxRegion shape(kRadius, CTipPopup::kTail, size.x - 2 * kRadius, size.y - CTipPopup::kTail);
  shape.Union(0, CTipPopup::kTail + kRadius, size.x, size.y - CTipPopup::kTail - 2 * kRadius);
  // The rounded corners, one row at a time.
  for (int dy = 0; dy < kRadius; ++dy) {
    const double rise = kRadius - dy - 0.5;
    // The inset follows a circle: the first row has rise 7.5, so sqrt(64 - 56.25) rounds to 3 and
    // the inset is 5; the last has rise 0.5 and inset 0.
    const int inset = kRadius - static_cast<int>(std::sqrt(kRadius * kRadius - rise * rise) + 0.5);
    const int width = size.x - 2 * inset;
    shape.Union(inset, CTipPopup::kTail + dy, width, 1);
    shape.Union(inset, size.y - 1 - dy, width, 1);
  }
  for (int dy = 0; dy < CTipPopup::kTail; ++dy) {  // the tail widens from its tip to the body
    // Row 0 is 1 pixel wide; row 9 gives 9 * 12 / 20 = 5, so 11 pixels.
    const int half = dy * kTailWidth / (2 * CTipPopup::kTail);
    shape.Union(kTailLeft - half, dy, 2 * half + 1, 1);
  }
  return shape;
}

}  // namespace

wxString WrapWords(wxDC& dc, const wxString& text, int width) {
  wxString result, line;
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    const wxString candidate = line.empty() ? word : line + " " + word;
    // An empty line takes the word whatever its width, so no blank line comes before a long word.
    if (!line.empty() && dc.GetTextExtent(candidate).x > width) {
      result += line + "\n";
      line = word;
    } else {
      line = candidate;
    }
  }
  return result + line;
}

CTipPopup::CTipPopup(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_NONE | wxFRAME_SHAPED) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CTipPopup::OnPaint, this);
}

void CTipPopup::ShowTip(const wxString& text, bool balloon, int maxWidth, const wxPoint& at) {
  m_text = text;
  m_balloon = balloon;
  wxBitmap scratch(1, 1);
  wxMemoryDC dc(scratch);  // for measuring; the popup has no window on the screen yet
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  m_wrapped = WrapWords(dc, text, maxWidth - 2 * kPadding);
  wxCoord w = 0, h = 0;
  dc.GetMultiLineTextExtent(m_wrapped, &w, &h);
  wxSize size(w + 2 * kPadding + (balloon ? 2 * kPadding : 0), h + 2 * kPadding + (balloon ? kTail : 0));
  // A very short text must still leave room for the tail and a rounded corner.
  size.x = std::max(size.x, balloon ? kTailLeft + kTailWidth + kRadius : 0);
  // Shifted left so that the tail's tip, not the window's corner, lands on the point.
  SetSize(wxRect(balloon ? wxPoint(at.x - kTailLeft, at.y) : at, size));
  SetShape(balloon ? BalloonShape(size) : wxRegion());
  Show();
  Refresh();
}

void CTipPopup::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  const int top = m_balloon ? kTail : 0;
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK)));
  dc.Clear();
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  if (m_balloon) {
    dc.DrawRoundedRectangle(0, top, size.x, size.y - top, kRadius);
    dc.DrawLine(kTailLeft, 0, kTailLeft - kTailWidth / 2, top);
    dc.DrawLine(kTailLeft, 0, kTailLeft + kTailWidth / 2, top);
  } else {
    dc.DrawRectangle(0, 0, size.x, size.y);
  }
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
  const int inset = kPadding + (m_balloon ? kPadding : 0);
  dc.DrawText(m_wrapped, inset, top + kPadding);
}

}  // namespace zt
