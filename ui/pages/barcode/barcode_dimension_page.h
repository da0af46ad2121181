// The window of the barcode Dimension page (pages/barcode/barcode_dimension_page.h).
#pragma once

#include "pages/barcode/barcode_dimension_page.h"
#include "ui/pages/object/shape_page_window.h"

namespace zt {

class CBarcodeDimensionWindow : public CShapePageWindow {
 public:
  CBarcodeDimensionWindow(wxWindow* parent, CBarcodeDimensionPS& logic);
};

}  // namespace zt
