/*
 * Shows a colour as a sunken swatch and lets a click, Space or Return act on it. Layout and swatch
 * colour come from the core, which is told of every new size and calls back for a repaint. Mouse
 * and keys meet in Click(), which passes the action to the core. RunColourDialog stands apart from
 * the button: it carries a colour into the toolkit's dialog and back.
 */
#include "ui/controls/colour_picker.h"

#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

#include "platform/controls/colour_dialog.h"
#include "ui/controls/system_colours.h"

namespace zt {

CColourPicker::Metrics CColourPickerButton::SystemMetrics() {
  auto metric = [](wxSystemMetric which, int fallback) {
    const int value = wxSystemSettings::GetMetric(which);
    // A platform without the metric answers -1; the fallback also replaces 0, so each size is at
    // least one pixel.
    return value > 0 ? value : fallback;
  };
  CColourPicker::Metrics m;
  m.edgeWidth = metric(wxSYS_EDGE_X, 2);
  m.edgeHeight = metric(wxSYS_EDGE_Y, 2);
  m.thumbWidth = metric(wxSYS_VTHUMB_Y, 16);
  m.thumbHeight = metric(wxSYS_HTHUMB_X, 16);
  return m;
}

CColourPickerButton::CColourPickerButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS) {
  ReadSystemColours();
  // The core built with the members predates ReadSystemColours, so a new one takes its place.
  // SetRedraw must follow, or this assignment would overwrite the callback.
  m_picker = CColourPicker();
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_picker.SetRedraw([this] {
    Refresh();
    // Refresh only marks the window as dirty; Update paints it at once.
    Update();
  });
  const CColourPicker::Layout layout =
      CColourPicker::ComputeLayout(SystemMetrics(), GetSize().GetWidth(), GetSize().GetHeight());
  SetSize(layout.width, layout.height);
  SetMinSize(wxSize(layout.width, layout.height));
  // OnSize is not bound yet when SetSize runs above, so the core gets its size here.
  m_picker.Resize(SystemMetrics(), layout.width, layout.height);
  Bind(wxEVT_PAINT, &CColourPickerButton::OnPaint, this);
  Bind(wxEVT_LEFT_UP, &CColourPickerButton::OnLeftUp, this);
  Bind(wxEVT_CHAR_HOOK, &CColourPickerButton::OnKey, this);
  Bind(wxEVT_SIZE, &CColourPickerButton::OnSize, this);
}

wxSize CColourPickerButton::DoGetBestSize() const {
  // No size is asked for, so the metrics alone decide.
  const CColourPicker::Layout layout = CColourPicker::ComputeLayout(SystemMetrics(), 0, 0);
  return wxSize(layout.width, layout.height);
}

void CColourPickerButton::OnSize(wxSizeEvent& event) {
  m_picker.Resize(SystemMetrics(), event.GetSize().GetWidth(), event.GetSize().GetHeight());
  Refresh();
  event.Skip();
}

void CColourPickerButton::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  const CColourPicker::Metrics m = SystemMetrics();
  const SystemColours& system = CurrentSystemColours();
  // A sunken edge: dark above and left, light below and right.
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const wxColour shadow = ColourToWx(system.buttonShadow), light = ColourToWx(system.buttonHighlight);
  // With edges of 2 and a 20 by 10 window, i = 0 draws a 20 by 10 ring, i = 1 an 18 by 8 ring
  // inside it in the inner colours.
  for (int i = 0; i < std::max(m.edgeWidth, m.edgeHeight); ++i) {
    const int w = size.x - 2 * i, h = size.y - 2 * i;
    if (w <= 0 || h <= 0) break;
    dc.SetPen(wxPen(i == 0 ? shadow : *wxBLACK));
    dc.DrawLine(i, i, i + w - 1, i);
    dc.DrawLine(i, i, i, i + h - 1);
    dc.SetPen(wxPen(i == 0 ? light : ColourToWx(system.buttonFace)));
    // DrawLine leaves out its end point, so running to i + w covers the corner pixel.
    dc.DrawLine(i, i + h - 1, i + w, i + h - 1);
    dc.DrawLine(i + w - 1, i, i + w - 1, i + h - 1);
  }
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ColourToWx(m_picker.SwatchColour(IsEnabled()))));
  dc.DrawRectangle(m.edgeWidth, m.edgeHeight, size.x - 2 * m.edgeWidth, size.y - 2 * m.edgeHeight);
}

void CColourPickerButton::Click() {
  if (!IsEnabled()) return;
  m_picker.OnClick();
}

void CColourPickerButton::OnLeftUp(wxMouseEvent& event) {
  // Letting go of the mouse outside the button does nothing.
  if (GetClientRect().Contains(event.GetPosition())) Click();
}

void CColourPickerButton::OnKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_SPACE || event.GetKeyCode() == WXK_RETURN)
    Click();
  else
    event.Skip();
}

bool RunColourDialog(CColorDialog& logic) {
  wxColourData data;
  data.SetChooseFull((logic.Flags() & CColorDialog::kFullOpen) != 0);
  data.SetColour(ColourToWx(logic.m_colour));
  wxColourDialog dialog(nullptr, &data);
  // On cancel the colour in logic stays as it was.
  if (dialog.ShowModal() != wxID_OK) return false;
  logic.m_colour = ColourFromWx(dialog.GetColourData().GetColour());
  return true;
}

}  // namespace zt
