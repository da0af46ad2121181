// The window of the barcode sheet's "Code &Type" page (pages/barcode/barcode_code_type_page.h).
#pragma once

#include "pages/barcode/barcode_code_type_page.h"
#include "ui/pages/object/shape_page_window.h"

class wxStaticText;

namespace zt {

class CBarcodeCodeTypeWindow : public CShapePageWindow {
 public:
  static constexpr int kIdBase = 1100;
  CBarcodeCodeTypeWindow(wxWindow* parent, CBarcodeCodeTypePS& logic);
  void Mirror() override;

 private:
  wxStaticText* m_explanation = nullptr;
};

// Registers the windows of the pages in pages/barcode/.
void RegisterBarcodePageWindows();

}  // namespace zt
