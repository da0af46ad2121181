#include "ui/pages/object/rotation_page.h"

#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <string>

#include "ui/controls/numeric_edit.h"

namespace zt {

CRotationPageWindow::CRotationPageWindow(wxWindow* parent, CRotationPS& page)
    : CShapePageWindow(parent, page), m_rotation(page) {
  m_column->Add(Label("Rotation Angle"), 0, wxLEFT | wxTOP, 8);
  auto* dial = new wxGridSizer(3, 3, 8, 8);
  // Cells of the dial from the upper left, row by row; -1 is the centre with the edit.
  const int cells[9] = {135, 90, 45, 180, -1, 0, 225, 270, 315};
  CNumericEdit* angle = NumberEdit(9, 4, [&page] { page.OnAngleChanged(); });
  angle->SetName("Angle");
  wxStaticText* degrees = Label("Degrees");
  for (int cell : cells) {
    if (cell < 0) {
      auto* centre = new wxBoxSizer(wxHORIZONTAL);
      centre->Add(angle, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
      centre->Add(degrees, 0, wxALIGN_CENTER_VERTICAL);
      dial->Add(centre, 0, wxALIGN_CENTER);
      continue;
    }
    // One group: the toolkit cannot uncheck a button that stands alone, so single buttons all showed checked.
    auto* button = new wxRadioButton(this, wxID_ANY, std::to_string(cell), wxDefaultPosition, wxDefaultSize,
                                     cell == cells[0] ? wxRB_GROUP : 0);
    button->SetName(std::to_string(cell));
    button->Bind(wxEVT_RADIOBUTTON,
                 [this, &page, cell](wxCommandEvent&) { Changed([&page, cell] { page.OnPresetAngle(cell); }); });
    dial->Add(button, 0, wxALIGN_CENTER);
    m_binder.Bind(*page.PresetButton(cell), button);
  }
  m_binder.Bind(page.angle, angle, {degrees});
  m_column->Add(dial, 0, wxALL, 14);
  m_noPreset = new wxRadioButton(this, wxID_ANY, "");
  m_noPreset->Hide();
}

void CRotationPageWindow::Mirror() {
  CShapePageWindow::Mirror();
  bool any = false;
  for (const PageCheck& preset : m_rotation.presets) any = any || preset.checked;
  if (!any && !m_noPreset->GetValue()) m_noPreset->SetValue(true);
}

}  // namespace zt
