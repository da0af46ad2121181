// The window of the Dimension page (pages/object/dimension_page.h).
#pragma once

#include "pages/object/dimension_page.h"
#include "ui/pages/object/shape_page_window.h"

namespace zt {

class CDimensionPageWindow : public CShapePageWindow {
 public:
  CDimensionPageWindow(wxWindow* parent, CDimensionPS& logic);
};

}  // namespace zt
