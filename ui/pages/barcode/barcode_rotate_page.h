// The window of the barcode sheet's "Rotation" page (pages/barcode/barcode_rotate_page.h): eight preset
// buttons on a circle around the "Degrees" edit.
#pragma once

#include "pages/barcode/barcode_rotate_page.h"
#include "ui/pages/object/shape_page_window.h"

namespace zt {

class CBarcodeRotateWindow : public CShapePageWindow {
 public:
  static constexpr int kIdBase = 1300;
  CBarcodeRotateWindow(wxWindow* parent, CBarcodeRotatePS& logic);
};

}  // namespace zt
