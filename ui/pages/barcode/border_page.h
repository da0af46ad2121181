// The window of the shapes' "&Border" page (pages/barcode/border_page.h).
#pragma once

#include "pages/barcode/border_page.h"
#include "ui/pages/object/shape_page_window.h"

namespace zt {

class CBorderWindow : public CShapePageWindow {
 public:
  static constexpr int kIdBase = 1400;
  CBorderWindow(wxWindow* parent, CBorderPS& logic);
};

}  // namespace zt
