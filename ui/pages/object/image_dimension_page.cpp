/*
 * Adds an aspect ratio check box below the rows of the ordinary dimension page, and registers the
 * image sheet's windows.
 */
#include "ui/pages/object/image_dimension_page.h"

#include <wx/checkbox.h>

#include "ui/framework/property_sheet_window.h"
#include "ui/pages/object/image_page.h"

namespace zt {

CImageDimensionPageWindow::CImageDimensionPageWindow(wxWindow* parent, CImagePropertiesPS& page)
    : CDimensionPageWindow(parent, page) {
  auto* keepAspect = new wxCheckBox(this, wxID_ANY, "Preserve Aspect Ratio");
  keepAspect->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Changed(); });
  Row({keepAspect});
  m_binder.Bind(page.keepAspect, keepAspect);
}

// Pairs each logic page type with its window type; both pages must be registered here to be given
// these windows.
void RegisterImagePageWindows() {
  RegisterPageWindow<CImagePS, CImagePageWindow>();
  RegisterPageWindow<CImagePropertiesPS, CImageDimensionPageWindow>();
}

}  // namespace zt
