/*
 * Paints two colour controls and passes mouse presses on them to the application code. Neither
 * window stores a colour: painting asks RefreshSwatchMirrors or kColourBarColours, and the square
 * geometry comes from the application functions too. A press on the swatch strip goes to
 * OnSwatchPress with AskColour as the question to the user; a press on the bar goes to
 * CColorBar::OnPress with the main frame. Colours travel as 32-bit numbers with red in the low
 * byte, converted at the toolkit's edge by FromRgb and ToRgb.
 */
#include "ui/app/colour_windows.h"

#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/wx.h>

#include "app/colour_bar.h"
#include "app/main_frame.h"

namespace zt {

namespace {

wxColour FromRgb(uint32_t rgb) { return wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }
// The inverse of FromRgb: red 0x40, green 0x80, blue 0xFF give 0xFF8040. Alpha is dropped.
uint32_t ToRgb(const wxColour& c) { return uint32_t(c.Red()) | uint32_t(c.Green()) << 8 | uint32_t(c.Blue()) << 16; }

// Built on first use and handed out by reference, so that SetSwatchColourChooser replaces the very
// object AskColour tests.
ColourChooser& TestChooser() {
  static ColourChooser chooser;
  return chooser;
}

// On entry rgb is the colour the dialog starts with; it is overwritten only on OK, so a cancelled
// dialog leaves the caller's value as it was.
bool AskColour(uint32_t& rgb) {
  if (TestChooser()) return TestChooser()(rgb);
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(FromRgb(rgb));
  wxColourDialog dialog(nullptr, &data);
  if (dialog.ShowModal() != wxID_OK) return false;
  rgb = ToRgb(dialog.GetColourData().GetColour());
  return true;
}

// Right and bottom are exclusive: left 2 and right 14 make a width of 12.
wxRect ToWxRect(const SwatchRect& r) { return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

class CSwatchWindow : public wxControl {
 public:
  explicit CSwatchWindow(wxWindow* parent)
      : wxControl(parent, wxID_ANY, wxDefaultPosition, wxSize(kSwatchStripWidth, kSwatchStripHeight), wxBORDER_NONE) {
    // wxAutoBufferedPaintDC requires this style; the toolkit then erases nothing, so OnPaint has
    // to cover the whole window itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(kSwatchStripWidth, kSwatchStripHeight));
    Bind(wxEVT_PAINT, &CSwatchWindow::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CSwatchWindow::OnLeftDown, this);
  }

 private:
  void OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    const SwatchMirrors mirrors = RefreshSwatchMirrors();
    dc.SetPen(*wxBLACK_PEN);
    // The fill square first, so that the line square lies on top.
    dc.SetBrush(wxBrush(FromRgb(mirrors.fill)));
    dc.DrawRectangle(ToWxRect(FillSwatchSquare()));
    dc.SetBrush(wxBrush(FromRgb(mirrors.line)));
    dc.DrawRectangle(ToWxRect(LineSwatchSquare()));
  }

  void OnLeftDown(wxMouseEvent& event) {
    if (!OnSwatchPress(event.GetX(), event.GetY(), AskColour)) event.Skip();
    Refresh(false);
  }
};

class CColourBarWindow : public wxWindow {
 public:
  explicit CColourBarWindow(wxWindow* parent) : wxWindow(parent, 266, wxDefaultPosition, wxSize(-1, 24)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // With swatches 16 wide this comes to 20 + 640 + 4 = 664 pixels.
    SetMinSize(wxSize(20 + 40 * SwatchWidth() + 4, 24));
    Bind(wxEVT_PAINT, &CColourBarWindow::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { Press(e, false); });
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) { Press(e, true); });
  }

 private:
  // Painting and pressing both take the width from here, so a press is matched against the squares
  // as drawn.
  static int32_t SwatchWidth() { return CColorBar::SwatchWidth(wxSystemSettings::GetMetric(wxSYS_SCREEN_X)); }

  void OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxColour bar = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBackground(wxBrush(
        FromRgb(CColorBar::BlendBackground(ToRgb(bar), ToRgb(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW))))));
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(bar));
    dc.DrawRectangle(GetClientRect());
    const int32_t width = SwatchWidth();
    dc.SetPen(*wxBLACK_PEN);
    for (size_t i = 0; i < kColourBarColours.size(); ++i) {
      const SwatchRect r = CColorBar::SwatchRectangle(static_cast<int32_t>(i), width);
      dc.SetBrush(wxBrush(FromRgb(kColourBarColours[i])));
      dc.DrawRectangle(ToWxRect(r));
    }
    // The etched edge at the left.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(0, 0, 0, GetClientSize().y);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(1, 0, 1, GetClientSize().y);
  }

  void Press(wxMouseEvent& event, bool right) {
    CColorBar::OnPress(GetMainFrame(), event.GetX(), event.GetY(), right, SwatchWidth());
    event.Skip();
  }
};

}  // namespace

wxControl* CreateColourSwatchWindow(wxWindow* parent) { return new CSwatchWindow(parent); }

wxWindow* CreateColourBarWindow(wxWindow* parent) { return new CColourBarWindow(parent); }

void SetSwatchColourChooser(ColourChooser chooser) { TestChooser() = std::move(chooser); }

}  // namespace zt
