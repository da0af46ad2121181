// The owner-drawn combo box's window over its core (platform/controls/colour_combo_box.h).
#pragma once

#include <wx/odcombo.h>

#include "platform/controls/colour_combo_box.h"

namespace zt {

class CColourComboBoxWindow : public wxOwnerDrawnComboBox {
 public:
  // By default the user can only pick from the list, not type.
  CColourComboBoxWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxCB_READONLY);

  CColourComboBox& Core() { return m_core; }

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;

 private:
  // Held by value, so a reference from Core() lasts only as long as the window, and the core's
  // redraw callback points back at this window.
  CColourComboBox m_core;
};

}  // namespace zt
