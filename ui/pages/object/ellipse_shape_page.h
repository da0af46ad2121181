// The window of the ellipse Shape page (pages/object/ellipse_shape_page.h).
#pragma once

#include "pages/object/ellipse_shape_page.h"
#include "ui/pages/object/shape_page_window.h"

namespace zt {

class CEllipseShapePageWindow : public CShapePageWindow {
 public:
  CEllipseShapePageWindow(wxWindow* parent, CEllipseShapePS& logic);
};

}  // namespace zt
