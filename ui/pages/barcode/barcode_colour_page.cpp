/*
 * Lays out the colour buttons and check boxes of the barcode colour page in a two-column grid and
 * binds them to the states in CBarcodeColorPS. A picked colour or a ticked box reaches the logic
 * through Changed(); only the box for a differing text colour brings a handler of its own.
 */
#include "ui/pages/barcode/barcode_colour_page.h"

#include <wx/wx.h>

#include "ui/controls/colour_picker.h"

namespace zt {

CBarcodeColorWindow::CBarcodeColorWindow(wxWindow* parent, CBarcodeColorPS& logic) : CShapePageWindow(parent, logic) {
  using P = CBarcodeColorPS;
  auto colourButton = [this](int32_t control) {
    auto* button = new CColourPickerButton(this, kIdBase + control, wxDefaultPosition, wxSize(60, 24));
    // The colour dialog ends inside the click: the button redraws, and the logic takes the colour.
    button->Picker().SetRedraw([this, button] {
      // Refresh() only marks the button for repainting; the paint itself comes later, from the
      // event loop.
      button->Refresh();
      Changed();
    });
    return button;
  };
  auto check = [this](int32_t control, const char* text, const std::function<void()>& handler) {
    auto* box = new wxCheckBox(this, kIdBase + control, text);
    box->Bind(wxEVT_CHECKBOX, [this, handler](wxCommandEvent&) { Changed(handler); });
    return box;
  };
  auto* grid = new wxFlexGridSizer(2, 8, 12);
  CColourPickerButton* bar = colourButton(P::kBarColour);
  CColourPickerButton* back = colourButton(P::kBackColour);
  CColourPickerButton* text = colourButton(P::kTextColour);
  grid->Add(new wxStaticText(this, wxID_ANY, "Barcode Color"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(bar);
  grid->Add(new wxStaticText(this, wxID_ANY, "Background Color"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(back);
  wxCheckBox* transparent = check(P::kTransparent, "Transparent", {});
  grid->Add(transparent);
  // Fills the right-hand cell. The grid is filled row by row, so without it the next check box
  // would land beside this one.
  grid->AddSpacer(0);
  wxCheckBox* differs = check(P::kTextDiffers, "Text Color is Different", [&logic] { logic.OnTextDiffersClicked(); });
  grid->Add(differs);
  grid->AddSpacer(0);
  auto* textLabel = new wxStaticText(this, kIdBase + P::kTextColourLabel, "Text Color");
  grid->Add(textLabel, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(text);
  m_column->Add(grid, 0, wxALL, 16);

  m_binder.Bind(logic.barColour, bar);
  m_binder.Bind(logic.backColour, back);
  m_binder.Bind(logic.transparent, transparent);
  m_binder.Bind(logic.textDiffers, differs);
  // The caption is bound along with the button, so that both follow the one state.
  m_binder.Bind(logic.textColour, text, {textLabel});
}

}  // namespace zt
