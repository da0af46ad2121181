#include "ui/pages/barcode/barcode_colour_page.h"

#include <wx/wx.h>

#include "ui/controls/colour_picker.h"

namespace zt {

namespace {

// The button's own click picks the colour; the page's picker follows whatever the button shows.
CColourPickerButton* ColourButton(wxWindow* parent, int id, CColourPicker& logic) {
  auto* button = new CColourPickerButton(parent, id, wxDefaultPosition, wxSize(60, 24));
  button->Picker().SetRedraw([button, &logic] {
    button->Refresh();
    logic.SetColour(button->GetColour());
  });
  return button;
}

}  // namespace

CBarcodeColorWindow::CBarcodeColorWindow(wxWindow* parent, CBarcodeColorPS& logic)
    : CPropertyPageWindow(parent, logic), m_page(logic) {
  using P = CBarcodeColorPS;
  auto* grid = new wxFlexGridSizer(2, 8, 12);
  m_bar = ColourButton(this, kIdBase + P::kBarColour, logic.BarColour());
  m_back = ColourButton(this, kIdBase + P::kBackColour, logic.BackColour());
  m_text = ColourButton(this, kIdBase + P::kTextColour, logic.TextColour());
  grid->Add(new wxStaticText(this, wxID_ANY, "Barcode Color"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_bar);
  grid->Add(new wxStaticText(this, wxID_ANY, "Background Color"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_back);
  auto* transparent = new wxCheckBox(this, kIdBase + P::kTransparent, "Transparent");
  grid->Add(transparent);
  grid->AddSpacer(0);
  auto* differs = new wxCheckBox(this, kIdBase + P::kTextDiffers, "Text Color is Different");
  grid->Add(differs);
  grid->AddSpacer(0);
  auto* textLabel = new wxStaticText(this, kIdBase + P::kTextColourLabel, "Text Color");
  grid->Add(textLabel, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_text);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, 16);
  SetSizer(top);

  Link(transparent, P::kTransparent);
  Link(differs, P::kTextDiffers);
  Link(textLabel, P::kTextColourLabel);
  Link(m_text, P::kTextColour);
  transparent->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Forward(P::kTransparent, [] {}); });
  differs->Bind(wxEVT_CHECKBOX,
                [this](wxCommandEvent&) { Forward(P::kTextDiffers, [this] { m_page.OnTextDiffersClicked(); }); });
}

void CBarcodeColorWindow::Mirror() {
  m_bar->SetColour(m_page.BarColour().GetColour());
  m_back->SetColour(m_page.BackColour().GetColour());
  m_text->SetColour(m_page.TextColour().GetColour());
  CPropertyPageWindow::Mirror();
}

}  // namespace zt
