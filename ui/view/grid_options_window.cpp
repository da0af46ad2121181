/*
 * Edits a CGridOptions in a modal window: the constructor fills the controls from its fields, and
 * OK copies them back, calls the logic's OnOK and ends the dialog. Apart from the colour button,
 * the controls are not kept as members; OnOK finds them again by the ids given at creation.
 * Nothing is written to the logic's fields before OK, so Cancel leaves them as they were. The
 * logic is held by reference and must outlive the window.
 */
#include "ui/view/grid_options_window.h"

#include <wx/wx.h>

#include "ui/controls/colour_picker.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"
#include "view/grid_options.h"

namespace zt {

CGridOptionsWindow::CGridOptionsWindow(wxWindow* parent, CGridOptions& logic)
    : wxDialog(parent, wxID_ANY, "Grid Options"), m_logic(logic) {
  auto* grid = new wxStaticBoxSizer(wxVERTICAL, this, "Grid Options");
  wxWindow* gridBox = grid->GetStaticBox();
  // Three columns: caption, control and unit. The colour row fills just two cells, which works
  // because it comes last; a row added after it would need a filler in the third.
  auto* rows = new wxFlexGridSizer(3, 6, 8);
  wxArrayString items;
  for (const std::string& item : CGridOptions::DivisionsItems()) items.Add(ToWx(item));
  auto* divisions = new wxChoice(gridBox, kDivisionsId, wxDefaultPosition, wxDefaultSize, items);
  divisions->SetSelection(logic.divisions);
  rows->Add(new wxStaticText(gridBox, wxID_ANY, "Grid Size"), 0, wxALIGN_CENTER_VERTICAL);
  rows->Add(divisions, 0, wxALIGN_CENTER_VERTICAL);
  rows->Add(new wxStaticText(gridBox, kDivisionsLabelId, ToWx(logic.DivisionsLabel())), 0, wxALIGN_CENTER_VERTICAL);
  m_colour = new CColourPickerButton(gridBox, kColourId);
  m_colour->Picker().SetBkColour(logic.gridColour);
  rows->Add(new wxStaticText(gridBox, wxID_ANY, "Grid Color"), 0, wxALIGN_CENTER_VERTICAL);
  rows->Add(m_colour, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(rows, 0, wxALL, 8);

  auto* shapes = new wxStaticBoxSizer(wxVERTICAL, this, "Snap to Grid  (Shapes)");
  wxWindow* shapeBox = shapes->GetStaticBox();
  // A nonzero value shows as a tick; OnOK writes back 1 or 0, so a 5 would return as 1.
  auto check = [](wxWindow* box, wxSizer* sizer, int id, const char* text, int32_t value) {
    auto* c = new wxCheckBox(box, id, text);
    c->SetValue(value != 0);
    sizer->Add(c, 0, wxALL, 4);
  };
  check(shapeBox, shapes, kSnapTopLeftId, "Snap Top Left Vertex", logic.snapTopLeft);
  check(shapeBox, shapes, kSnapTopRightId, "Snap Top Right Vertex", logic.snapTopRight);
  check(shapeBox, shapes, kSnapBottomLeftId, "Snap Bottom Left Vertex", logic.snapBottomLeft);
  check(shapeBox, shapes, kSnapBottomRightId, "Snap Bottom Right Vertex", logic.snapBottomRight);

  auto* lines = new wxStaticBoxSizer(wxVERTICAL, this, "Snap End Points  (Lines)");
  wxWindow* lineBox = lines->GetStaticBox();
  check(lineBox, lines, kSnapLinesId, "Snap To Vertical and Horizontal Lines", logic.snapLines);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 0, wxEXPAND | wxALL, 8);
  sizer->Add(shapes, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  sizer->Add(lines, 0, wxEXPAND | wxALL, 8);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizer(sizer);
  for (wxWindow* box : {gridBox, shapeBox, lineBox}) ApplyDialogFont(box, m_font, 13);
  sizer->Fit(this);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

void CGridOptionsWindow::OnOK() {
  auto checked = [this](int id) {
    // The cast gives null for a missing or differently typed window, which then reads as 0.
    auto* box = dynamic_cast<wxCheckBox*>(FindWindow(id));
    return box && box->GetValue() ? 1 : 0;
  };
  m_logic.gridColour = m_colour->Picker().GetBkColour();
  m_logic.snapBottomLeft = checked(kSnapBottomLeftId);
  m_logic.snapBottomRight = checked(kSnapBottomRightId);
  m_logic.snapTopLeft = checked(kSnapTopLeftId);
  m_logic.snapTopRight = checked(kSnapTopRightId);
  // With nothing chosen GetSelection returns -1, which is stored as 0, the first entry.
  if (auto* divisions = dynamic_cast<wxChoice*>(FindWindow(kDivisionsId)))
    m_logic.divisions = std::max(0, divisions->GetSelection());
  m_logic.snapLines = checked(kSnapLinesId);
  // The fields must be filled before this call, so that the logic works on the new values.
  m_logic.OnOK();
  EndModal(wxID_OK);
}

bool RunGridOptionsDialog(CGridOptions& logic) {
  CGridOptionsWindow dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace zt
