// The window of the image sheet's Dimension page (pages/object/image_dimension_page.h).
#pragma once

#include "pages/object/image_dimension_page.h"
#include "ui/pages/object/dimension_page.h"

namespace zt {

class CImageDimensionPageWindow : public CDimensionPageWindow {
 public:
  CImageDimensionPageWindow(wxWindow* parent, CImagePropertiesPS& logic);
};

// Registers the windows of the image sheet's pages that have one.
void RegisterImagePageWindows();

}  // namespace zt
