/*
 * Paints the items of an owner-drawn combo box. The core chooses colours, weight and text
 * rectangle for an item, and the window turns that answer into drawing calls. The system colours
 * are read and the repaint callback is set on construction.
 */
#include "ui/controls/colour_combo_box.h"

#include <wx/dc.h>

#include "ui/controls/system_colours.h"

namespace zt {

CColourComboBoxWindow::CColourComboBoxWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
    : wxOwnerDrawnComboBox(parent, id, wxEmptyString, pos, size, 0, nullptr, style) {
  ReadSystemColours();
  m_core.SetRedraw([this] { Refresh(); });
}

// The item painting covers its background itself.
void CColourComboBoxWindow::OnDrawBackground(wxDC&, const wxRect&, int, int) const {}

void CColourComboBoxWindow::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
  const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
  // The core takes edges, not a size: x 10 and width 100 give a right edge of 110.
  const ControlRect area{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
  const auto paint = m_core.PaintItem(int(GetCount()), item, selected, area, ColourFromWx(GetBackgroundColour()),
                                      ColourFromWx(GetForegroundColour()));
  // Without an answer nothing is drawn, and GetString below is not asked for that item.
  if (!paint) return;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ColourToWx(paint->background)));
  dc.DrawRectangle(rect);
  wxFont font = GetFont();
  if (paint->bold) font.SetWeight(wxFONTWEIGHT_BOLD);
  dc.SetFont(font);
  dc.SetTextForeground(ColourToWx(paint->text));
  const wxRect text(paint->textRect.left, paint->textRect.top, paint->textRect.Width(), paint->textRect.Height());
  dc.DrawLabel(GetString(item), text, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
}

}  // namespace zt
