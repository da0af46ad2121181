// The window of the Fill page (pages/object/fill_page.h).
#pragma once

#include "pages/object/fill_page.h"
#include "ui/pages/object/shape_page_window.h"

namespace zt {

class CFillPageWindow : public CShapePageWindow {
 public:
  CFillPageWindow(wxWindow* parent, CFillPS& logic);
};

}  // namespace zt
