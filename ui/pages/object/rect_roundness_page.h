// The window of the Roundness and Slant page (pages/object/rect_roundness_page.h).
#pragma once

#include "pages/object/rect_roundness_page.h"
#include "ui/pages/object/shape_page_window.h"

namespace zt {

class CRectRoundnessPageWindow : public CShapePageWindow {
 public:
  CRectRoundnessPageWindow(wxWindow* parent, CRectRoundnessPS& logic);
};

}  // namespace zt
