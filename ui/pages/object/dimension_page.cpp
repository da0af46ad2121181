/*
 * Builds one row each for left, top, width and height, then a rotation row, and binds every field
 * to the page's state.
 */
#include "ui/pages/object/dimension_page.h"

#include <wx/stattext.h>

#include "ui/controls/numeric_edit.h"

namespace zt {

CDimensionPageWindow::CDimensionPageWindow(wxWindow* parent, CDimensionPS& page) : CShapePageWindow(parent, page) {
  const struct {
    const char* caption;
    PageNumber& state;
  } lengths[] = {{"Left", page.left}, {"Top", page.top}, {"Width", page.width}, {"Height", page.height}};
  for (const auto& length : lengths) {
    CNumericEdit* edit = NumberEdit(3, 4);
    edit->SetName(length.caption);
    wxStaticText* unit = Label("Inches");
    Row({Label(length.caption), edit, unit});
    m_binder.Bind(length.state, edit);
    // All four unit labels share one state, so they change together.
    m_binder.Bind(page.unitLabel, unit);
  }
  wxStaticText* rotationLabel = Label("Rotation Angle");
  CNumericEdit* rotation = NumberEdit(-3, 0, [&page] { page.OnAngleChanged(); });
  wxStaticText* degrees = Label("Degrees");
  Row({rotationLabel, rotation, degrees});
  // Both labels are companions and are shown, hidden and enabled with the angle.
  m_binder.Bind(page.rotation, rotation, {rotationLabel, degrees});
}

}  // namespace zt
