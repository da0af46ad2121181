/*
 * Shows a push button whose picture comes from a strip of images, one of which the core picks from
 * the pressed, focused and disabled state. LoadBitmaps reads the system colours, hands the strip
 * to the core and fits the window to one image; a colour change repeats the reading and has the
 * core update. The mouse handlers share m_tracking (a press began here) and m_pressed (how it
 * looks now), and a release over the button ends in Click, as do Space and Enter.
 */
#include "ui/controls/mapped_bitmap_button.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>

#include <memory>

#include "platform/graphics/bitmap.h"
#include "resources/button_strip_images.h"
#include "ui/controls/system_colours.h"

namespace zt {

namespace {

wxBitmap ToWx(const Bitmap& image) {
  wxImage picture(image.GetWidth(), image.GetHeight());
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const Color c = image.GetPixel(x, y);
      picture.SetRGB(x, y, c.GetR(), c.GetG(), c.GetB());
    }
  return wxBitmap(picture);
}

}  // namespace

// wxWANTS_CHARS lets Enter reach OnKey, where a dialog might otherwise use it for its default
// button.
CMappedBitmapButtonWindow::CMappedBitmapButtonWindow(wxWindow* parent, wxWindowID id, int32_t bitmapId)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS) {
  // wxAutoBufferedPaintDC in OnPaint requires this background style, which must be set before the
  // first painting.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CMappedBitmapButtonWindow::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CMappedBitmapButtonWindow::OnLeftDown, this);
  // A double click is one more press.
  Bind(wxEVT_LEFT_DCLICK, &CMappedBitmapButtonWindow::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CMappedBitmapButtonWindow::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CMappedBitmapButtonWindow::OnMotion, this);
  Bind(wxEVT_KEY_DOWN, &CMappedBitmapButtonWindow::OnKey, this);
  // wxWidgets expects a window that captures the mouse to handle the loss of the capture, since no
  // button-up follows it.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CMappedBitmapButtonWindow::OnCaptureLost, this);
  // HasFocus() takes part in the choice of the image, so gaining or losing the focus needs a
  // repaint.
  for (auto type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS})
    Bind(type, [this](wxFocusEvent& e) {
      Refresh(false);
      e.Skip();
    });
  Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) {
    ReadSystemColours();
    m_core.OnSysColorChange();
    Refresh(true);
    e.Skip();
  });
  LoadBitmaps(bitmapId);
}

bool CMappedBitmapButtonWindow::LoadBitmaps(int32_t bitmapId) {
  ReadSystemColours();
  // A negative number never reaches the cast, which would turn -1 into 4294967295; the core gets a
  // null strip instead.
  std::unique_ptr<Bitmap> strip =
      bitmapId >= 0 ? Bitmap::FromMemory(ButtonStripPng(uint32_t(bitmapId))) : std::unique_ptr<Bitmap>();
  const bool loaded = m_core.LoadBitmaps(bitmapId, strip.get());
  if (loaded) {
    const wxSize size(m_core.ImageWidth(), m_core.ImageHeight());
    SetMinSize(size);
    SetSize(size);
    InvalidateBestSize();
  }
  Refresh(false);
  return loaded;
}

bool CMappedBitmapButtonWindow::Enable(bool enable) {
  if (!wxControl::Enable(enable)) return false;
  // A button disabled while held down must not keep its pressed look.
  if (!enable) SetPressed(false);
  Refresh(false);
  return true;
}

wxSize CMappedBitmapButtonWindow::DoGetBestSize() const {
  return m_core.ImageCount() ? wxSize(m_core.ImageWidth(), m_core.ImageHeight()) : wxSize(0, 0);
}

void CMappedBitmapButtonWindow::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  // The parent's colour fills whatever the image leaves uncovered, and the whole window when the
  // core has no image.
  dc.SetBackground(wxBrush(GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour()));
  dc.Clear();
  const Bitmap* image = m_core.Image(CMappedBitmapButton::ImageForState(m_pressed, HasFocus(), !IsEnabled()));
  if (image) dc.DrawBitmap(ToWx(*image), 0, 0, false);
}

void CMappedBitmapButtonWindow::SetPressed(bool pressed) {
  if (pressed == m_pressed) return;
  m_pressed = pressed;
  Refresh(false);
}

void CMappedBitmapButtonWindow::OnLeftDown(wxMouseEvent&) {
  if (!IsEnabled()) return;
  SetFocus();
  if (!HasCapture()) CaptureMouse();
  m_tracking = true;
  SetPressed(true);
}

void CMappedBitmapButtonWindow::OnLeftUp(wxMouseEvent& event) {
  if (HasCapture()) ReleaseMouse();
  // Decided before m_tracking is cleared. In a window 23 pixels wide, x = 22 still counts as
  // inside and x = 23 does not.
  const bool click = m_tracking && wxRect(GetClientSize()).Contains(event.GetPosition());
  m_tracking = false;
  SetPressed(false);
  // Comes last, so that handlers of the event find the button already released.
  if (click) Click();
}

void CMappedBitmapButtonWindow::OnMotion(wxMouseEvent& event) {
  // Held down, the button shows pressed only while the pointer is over it.
  if (m_tracking) SetPressed(wxRect(GetClientSize()).Contains(event.GetPosition()));
  event.Skip();
}

void CMappedBitmapButtonWindow::OnCaptureLost(wxMouseCaptureLostEvent&) {
  m_tracking = false;
  SetPressed(false);
}

void CMappedBitmapButtonWindow::OnKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (IsEnabled() && (key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
    // The key is used up here: without Skip() it gets no further handling.
    Click();
    return;
  }
  event.Skip();
}

void CMappedBitmapButtonWindow::Click() {
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  ProcessWindowEvent(click);
}

}  // namespace zt
