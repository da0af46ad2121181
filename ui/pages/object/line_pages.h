// The windows of the line sheet's General and Dimensions pages (pages/object/line_pages.h).
#pragma once

#include "pages/object/line_pages.h"
#include "ui/pages/object/shape_page_window.h"

namespace zt {

class CLineBorderPageWindow : public CShapePageWindow {
 public:
  CLineBorderPageWindow(wxWindow* parent, CLineBorderPS& logic);
};

class CLineDimensionPageWindow : public CShapePageWindow {
 public:
  CLineDimensionPageWindow(wxWindow* parent, CLineDimensionPS& logic);
};

}  // namespace zt
