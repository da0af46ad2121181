// The window of the mapped-bitmap button: shows the image of its state from the core
// (platform/controls/mapped_bitmap_button.h), maps the strip again when the desktop's colours change, and sends
// wxEVT_BUTTON on a click.
#pragma once

#include <wx/control.h>

#include <cstdint>

#include "platform/controls/mapped_bitmap_button.h"

namespace zt {

class CMappedBitmapButtonWindow : public wxControl {
 public:
  // Loads the strip with the given bitmap number (resources/button_strip_images.h).
  CMappedBitmapButtonWindow(wxWindow* parent, wxWindowID id, int32_t bitmapId);

  // The strip of another bitmap number, mapped to the current colours; the window takes the size of one image.
  // False, and nothing drawn, when the number has no strip.
  bool LoadBitmaps(int32_t bitmapId);
  const CMappedBitmapButton& Core() const { return m_core; }
  bool Enable(bool enable = true) override;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void SetPressed(bool pressed);
  void Click();

  CMappedBitmapButton m_core;
  bool m_tracking = false;  // the left button went down here and is still held
  bool m_pressed = false;
};

}  // namespace zt
