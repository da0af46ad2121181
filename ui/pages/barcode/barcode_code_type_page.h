// The window of the barcode sheet's "Code &Type" page (pages/barcode/barcode_code_type_page.h).
#pragma once

#include "pages/barcode/barcode_code_type_page.h"
#include "ui/framework/property_sheet_window.h"

namespace zt {

class CBarcodeCodeTypeWindow : public CPropertyPageWindow {
 public:
  static constexpr int kIdBase = 1100;
  CBarcodeCodeTypeWindow(wxWindow* parent, CBarcodeCodeTypePS& logic);

 private:
  CBarcodeCodeTypePS& m_page;
};

// Registers the windows of the pages in pages/barcode/.
void RegisterBarcodePageWindows();

}  // namespace zt
