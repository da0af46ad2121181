// The window of the Rotation page (pages/object/rotation_page.h).
#pragma once

#include "pages/object/rotation_page.h"
#include "ui/pages/object/shape_page_window.h"

namespace zt {

class CRotationPageWindow : public CShapePageWindow {
 public:
  CRotationPageWindow(wxWindow* parent, CRotationPS& logic);
};

}  // namespace zt
