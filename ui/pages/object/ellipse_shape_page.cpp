/*
 * Lays out the ellipse page row by row and binds each control to the matching state of the logic
 * page. Labels passed as companions appear, vanish and grey out with their control, so the logic
 * can switch a whole row through one state. Choices and sliders that affect other controls also
 * carry a callback into the page.
 */
#include "ui/pages/object/ellipse_shape_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "ui/controls/numeric_edit.h"

namespace zt {

CEllipseShapePageWindow::CEllipseShapePageWindow(wxWindow* parent, CEllipseShapePS& page)
    : CShapePageWindow(parent, page) {
  wxChoice* shape = Choice([&page] { page.ShowShapeControls(); });
  shape->SetName("Shape");
  // This label is not given to the binder, so it does not follow the visibility of page.shape.
  Row({Label("Shape"), shape});
  m_binder.Bind(page.shape, shape);

  wxStaticText* startLabel = Label("Start Angle");
  CNumericEdit* start = NumberEdit(3, 0);
  Row({startLabel, start});
  m_binder.Bind(page.startAngle, start, {startLabel});
  wxStaticText* endLabel = Label("End Angle");
  CNumericEdit* end = NumberEdit(3, 0);
  Row({endLabel, end});
  m_binder.Bind(page.endAngle, end, {endLabel});
  wxStaticText* insideLabel = Label("Inside Radius");
  CNumericEdit* inside = NumberEdit(3, 0);
  wxStaticText* percent = Label("%");
  Row({insideLabel, inside, percent});
  m_binder.Bind(page.insideRadius, inside, {insideLabel, percent});

  wxStaticText* sidesLabel = Label("Sides");
  wxChoice* sides = Choice([&page] { page.OnSidesChanged(); });
  sides->SetName("Sides");
  Row({sidesLabel, sides});
  m_binder.Bind(page.sides, sides, {sidesLabel});
  wxStaticText* vertexLabel = Label("Vertex");
  wxChoice* vertex = Choice([&page] { page.OnVertexChanged(); });
  vertex->SetName("Vertex");
  Row({vertexLabel, vertex});
  m_binder.Bind(page.vertex, vertex, {vertexLabel});
  wxStaticText* joinsLabel = Label("Line Joins");
  wxChoice* joins = Choice();
  Row({joinsLabel, joins});
  m_binder.Bind(page.lineJoins, joins, {joinsLabel});

  wxStaticText* shiftLabel = Label("Angular Shift");
  // Both sliders call the same OnHScroll, which is not told which one moved.
  wxSlider* shift = Slider([&page] { page.OnHScroll(); });
  wxStaticText* shiftValue = Label("0");
  Row({shiftLabel, shift, shiftValue});
  m_binder.Bind(page.angularShift, shift, {shiftLabel});
  // The value text has a state of its own, so it is not hidden with the slider unless the logic
  // also hides that state. The starting "0" is replaced when the binder writes the state out.
  m_binder.Bind(page.angularShiftValue, shiftValue);
  wxStaticText* innerLabel = Label("Inner Radius");
  wxSlider* inner = Slider([&page] { page.OnHScroll(); });
  wxStaticText* innerValue = Label("40 %");
  Row({innerLabel, inner, innerValue});
  m_binder.Bind(page.innerRadius, inner, {innerLabel});
  m_binder.Bind(page.innerRadiusValue, innerValue);

  auto* circle = new wxCheckBox(this, wxID_ANY, "Make Perfect Circle");
  circle->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Changed(); });
  Row({circle});
  m_binder.Bind(page.perfectCircle, circle);
}

}  // namespace zt
