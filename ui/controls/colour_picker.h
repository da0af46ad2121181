// The colour button's window over its core (platform/controls/colour_picker.h): a sunken swatch that opens
// the colour dialog when clicked. Dialogs read GetColour() when they apply.
#pragma once

#include <wx/control.h>

#include <cstdint>

#include "platform/controls/colour_picker.h"

namespace zt {

class CColorDialog;

class CColourPickerButton : public wxControl {
 public:
  CColourPickerButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);

  CColourPicker& Picker() { return m_picker; }
  uint32_t GetColour() const { return m_picker.GetColour(); }
  void SetColour(uint32_t colorRef) {
    m_picker.SetColour(colorRef);
    Refresh();
  }

  // The theme's edge and thumb sizes.
  static CColourPicker::Metrics SystemMetrics();

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent&);
  void OnLeftUp(wxMouseEvent&);
  void OnKey(wxKeyEvent&);
  void OnSize(wxSizeEvent&);
  void Click();

  CColourPicker m_picker;
};

// The system colour dialog for CColorDialog (registered with the dialog runner).
bool RunColourDialog(CColorDialog& logic);

}  // namespace zt
