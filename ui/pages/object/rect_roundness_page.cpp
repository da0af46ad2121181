/*
 * Builds the rows for the corner, slant, head and stem settings and the arrow type, and ties them
 * to the logic's states. All the work is in the constructor: the base class's helpers make the
 * widgets, and the binder then carries values both ways. No widget gets a handler of its own, so a
 * change takes the widgets into the logic and notifies it, nothing more.
 */
#include "ui/pages/object/rect_roundness_page.h"

#include <wx/choice.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/controls/numeric_edit.h"

namespace zt {

CRectRoundnessPageWindow::CRectRoundnessPageWindow(wxWindow* parent, CRectRoundnessPS& page)
    : CShapePageWindow(parent, page) {
  wxStaticText* widthLabel = Label("Corner Width");
  CNumericEdit* width = NumberEdit(3, 3);
  wxStaticText* widthUnit = Label("Inches");
  Row({widthLabel, width, widthUnit});
  m_binder.Bind(page.cornerWidth, width, {widthLabel});
  m_binder.Bind(page.cornerWidthUnit, widthUnit);
  wxStaticText* heightLabel = Label("Corner Height");
  CNumericEdit* height = NumberEdit(3, 3);
  wxStaticText* heightUnit = Label("Inches");
  Row({heightLabel, height, heightUnit});
  m_binder.Bind(page.cornerHeight, height, {heightLabel});
  m_binder.Bind(page.cornerHeightUnit, heightUnit);

  auto spinRow = [this](PageRange& state, const char* caption, const char* unit) {
    wxStaticText* label = Label(caption);
    wxTextCtrl* buddy = nullptr;
    // Spin creates the buddy and sets the pointer, so naming it has to wait until after this call.
    wxSpinButton* spin = Spin(buddy);
    buddy->SetName(caption);
    wxStaticText* after = Label(unit);
    Row({label, buddy, spin, after});
    m_binder.Bind(state, spin, buddy, {label, after});
  };
  spinRow(page.slant, "Slant Factor", "% of Height");
  spinRow(page.headPosition, "Head Position", "% of Width");
  spinRow(page.stemThickness, "Stem Thickness", "% of Height");

  wxStaticText* typeLabel = Label("Arrow Type");
  wxChoice* type = Choice();
  Row({typeLabel, type});
  m_binder.Bind(page.arrowType, type, {typeLabel});
}

}  // namespace zt
