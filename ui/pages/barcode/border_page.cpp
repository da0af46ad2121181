/*
 * Builds a page of two drop-down lists and a colour button, binds each to its value in the logic,
 * and calls Changed() when the user alters one.
 */
#include "ui/pages/barcode/border_page.h"

#include <wx/wx.h>

#include "ui/controls/colour_picker.h"

namespace zt {

CBorderWindow::CBorderWindow(wxWindow* parent, CBorderPS& logic) : CShapePageWindow(parent, logic) {
  using P = CBorderPS;
  // The window id is kIdBase plus the logic's control number, so two controls must not share a
  // number. The parent window deletes the list.
  auto choice = [this](int32_t control) {
    auto* list = new wxChoice(this, kIdBase + control);
    list->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Changed(); });
    return list;
  };
  // Two columns, with gaps of 8 between rows and 12 between columns; cells fill row by row, so
  // each label must be added just before its control.
  auto* grid = new wxFlexGridSizer(2, 8, 12);
  wxChoice* style = choice(P::kStyle);
  wxChoice* thickness = choice(P::kThickness);
  auto* colour = new CColourPickerButton(this, kIdBase + P::kBorderColour, wxDefaultPosition, wxSize(60, 24));
  // The colour dialog ends inside the click: the button redraws, and the logic takes the colour.
  colour->Picker().SetRedraw([this, colour] {
    colour->Refresh();
    Changed();
  });
  grid->Add(new wxStaticText(this, wxID_ANY, "Border Style"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(style);
  grid->Add(new wxStaticText(this, wxID_ANY, "Border Thickness"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(thickness);
  grid->Add(new wxStaticText(this, wxID_ANY, "Border Color"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(colour);
  m_column->Add(grid, 0, wxALL, 16);
  m_binder.Bind(logic.style, style);
  m_binder.Bind(logic.thickness, thickness);
  m_binder.Bind(logic.colour, colour);
}

}  // namespace zt
