// The window of the barcode sheet's "&Color Dialog" page (pages/barcode/barcode_colour_page.h).
#pragma once

#include "pages/barcode/barcode_colour_page.h"
#include "ui/framework/property_sheet_window.h"

namespace zt {

class CColourPickerButton;

class CBarcodeColorWindow : public CPropertyPageWindow {
 public:
  static constexpr int kIdBase = 1200;
  CBarcodeColorWindow(wxWindow* parent, CBarcodeColorPS& logic);
  void Mirror() override;

 private:
  CBarcodeColorPS& m_page;
  CColourPickerButton* m_bar;
  CColourPickerButton* m_back;
  CColourPickerButton* m_text;
};

}  // namespace zt
