/*
 * Arranges eight preset angles as radio buttons around a centre mark, with an edit for the angle
 * beside them, and binds them to CBarcodeRotatePS. A clicked preset reports its index, an edit its
 * text; both go through Changed().
 */
#include "ui/pages/barcode/barcode_rotate_page.h"

#include <wx/gbsizer.h>
#include <wx/wx.h>

#include "ui/controls/numeric_edit.h"

namespace zt {

CBarcodeRotateWindow::CBarcodeRotateWindow(wxWindow* parent, CBarcodeRotatePS& logic)
    : CShapePageWindow(parent, logic) {
  using P = CBarcodeRotatePS;
  auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, "Rotation Angle");
  wxWindow* box = group->GetStaticBox();
  // Cells of a 3 x 3 grid, counter-clockwise from the right.
  const wxGBPosition cells[P::kPresetCount] = {{1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
  auto* circle = new wxGridBagSizer(8, 8);
  for (int i = 0; i < P::kPresetCount; ++i) {
    // The label is the index times 45: preset 2 reads 90 and sits in cell {0, 1}, top centre.
    // wxRB_GROUP on the first button alone makes the eight one group, so that selecting one clears
    // the others.
    auto* preset = new wxRadioButton(box, kIdBase + P::kPreset + i, wxString::Format("%d", 45 * i), wxDefaultPosition,
                                     wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    circle->Add(preset, cells[i], wxDefaultSpan, wxALIGN_CENTER);
    m_binder.Bind(logic.presets[i], preset);
    preset->Bind(wxEVT_RADIOBUTTON,
                 [this, &logic, i](wxCommandEvent&) { Changed([&logic, i] { logic.OnPresetClicked(i); }); });
  }
  // Takes the middle cell, the only one of the nine without a preset.
  circle->Add(new wxStaticText(box, wxID_ANY, "+"), wxGBPosition(1, 1), wxDefaultSpan, wxALIGN_CENTER);
  group->Add(circle, 0, wxALL, 8);
  auto* edit = new CNumericEdit(box, kIdBase + P::kAngle, -3, 0);
  auto* degrees = new wxBoxSizer(wxHORIZONTAL);
  degrees->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
  degrees->Add(new wxStaticText(box, wxID_ANY, "Degrees"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
  group->Add(degrees, 0, wxALIGN_CENTER_VERTICAL | wxALL, 8);
  m_column->Add(group, 0, wxALL, 12);
  m_binder.Bind(logic.angle, edit);
  edit->Bind(wxEVT_TEXT, [this, &logic](wxCommandEvent& event) {
    event.Skip();
    // The text is read from the state when the handler runs, not when the event arrives.
    Changed([&logic] { logic.OnAngleChanged(logic.angle.Text()); });
  });
}

}  // namespace zt
