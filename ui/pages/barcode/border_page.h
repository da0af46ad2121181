// The window of the shapes' "&Border" page (pages/barcode/border_page.h).
#pragma once

#include "pages/barcode/border_page.h"
#include "ui/framework/property_sheet_window.h"

namespace zt {

class CColourPickerButton;

class CBorderWindow : public CPropertyPageWindow {
 public:
  static constexpr int kIdBase = 1400;
  CBorderWindow(wxWindow* parent, CBorderPS& logic);
  void Mirror() override;

 private:
  CBorderPS& m_page;
  CColourPickerButton* m_colour;
};

}  // namespace zt
