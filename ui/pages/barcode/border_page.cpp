#include "ui/pages/barcode/border_page.h"

#include <wx/wx.h>

#include "ui/controls/colour_picker.h"

namespace zt {

CBorderWindow::CBorderWindow(wxWindow* parent, CBorderPS& logic) : CPropertyPageWindow(parent, logic), m_page(logic) {
  using P = CBorderPS;
  auto* grid = new wxFlexGridSizer(2, 8, 12);
  auto* style = new wxChoice(this, kIdBase + P::kStyle);
  auto* thickness = new wxChoice(this, kIdBase + P::kThickness);
  m_colour = new CColourPickerButton(this, kIdBase + P::kBorderColour, wxDefaultPosition, wxSize(60, 24));
  m_colour->Picker().SetRedraw([this] {
    m_colour->Refresh();
    m_page.BorderColour().SetColour(m_colour->GetColour());
  });
  grid->Add(new wxStaticText(this, wxID_ANY, "Border Style"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(style);
  grid->Add(new wxStaticText(this, wxID_ANY, "Border Thickness"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(thickness);
  grid->Add(new wxStaticText(this, wxID_ANY, "Border Color"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_colour);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, 16);
  SetSizer(top);
  Link(style, P::kStyle);
  Link(thickness, P::kThickness);
  style->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Forward(P::kStyle, [] {}); });
  thickness->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Forward(P::kThickness, [] {}); });
}

void CBorderWindow::Mirror() {
  m_colour->SetColour(m_page.BorderColour().GetColour());
  CPropertyPageWindow::Mirror();
}

}  // namespace zt
