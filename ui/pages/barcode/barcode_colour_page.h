// The window of the barcode sheet's "&Color" page (pages/barcode/barcode_colour_page.h).
#pragma once

#include "pages/barcode/barcode_colour_page.h"
#include "ui/pages/object/shape_page_window.h"

namespace zt {

class CBarcodeColorWindow : public CShapePageWindow {
 public:
  static constexpr int kIdBase = 1200;
  CBarcodeColorWindow(wxWindow* parent, CBarcodeColorPS& logic);
};

}  // namespace zt
