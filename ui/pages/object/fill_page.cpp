/*
 * Lays out the fill page: a group of style buttons, then rows for the solid, pattern and gradient
 * settings. Every control is bound to a state of the logic page, which decides through visibility
 * and enabling what each style offers. A style click goes to the page as a number, and the
 * direction list and ratio slider also call back into it.
 */
#include "ui/pages/object/fill_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "ui/controls/colour_picker.h"

namespace zt {

CFillPageWindow::CFillPageWindow(wxWindow* parent, CFillPS& page) : CShapePageWindow(parent, page) {
  // The position in this array is the style number given to OnStyleClicked and the index into
  // page.styleButtons, so the order must match the logic.
  static const char* const kStyles[] = {"&No Fill", "&Solid", "&Pattern", "&Gradient"};
  m_column->Add(Label("Fill Style"), 0, wxLEFT | wxTOP, 8);
  auto* styles = new wxBoxSizer(wxHORIZONTAL);
  for (int style = 0; style < 4; ++style) {
    // wxRB_GROUP on the first button starts the group; the others join it and exclude one another.
    auto* button = new wxRadioButton(this, wxID_ANY, kStyles[style], wxDefaultPosition, wxDefaultSize,
                                     style == 0 ? wxRB_GROUP : 0);
    // Drops the mnemonic mark, so "&No Fill" is named "No Fill". A caption without an ampersand
    // would get an empty name.
    button->SetName(wxString(kStyles[style]).AfterFirst('&'));
    button->Bind(wxEVT_RADIOBUTTON,
                 [this, &page, style](wxCommandEvent&) { Changed([&page, style] { page.OnStyleClicked(style); }); });
    styles->Add(button, 0, wxRIGHT, 10);
    m_binder.Bind(page.styleButtons[style], button);
  }
  m_column->Add(styles, 0, wxLEFT | wxTOP, 8);

  wxStaticText* fillLabel = Label("Fill Color");
  CColourPickerButton* fill = ColourButton();
  Row({fillLabel, fill});
  m_binder.Bind(page.fillColour, fill, {fillLabel});

  wxStaticText* patternLabel = Label("Fill Pattern");
  wxChoice* pattern = Choice();
  pattern->SetName("Fill Pattern");
  Row({patternLabel, pattern});
  m_binder.Bind(page.pattern, pattern, {patternLabel});

  wxStaticText* backLabel = Label("Background Color");
  CColourPickerButton* back = ColourButton();
  auto* transparent = new wxCheckBox(this, wxID_ANY, "&Transparent");
  transparent->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Changed(); });
  // The check box shares the row but has its own state, so it can be switched apart from the
  // colour.
  Row({backLabel, back, transparent});
  m_binder.Bind(page.backgroundColour, back, {backLabel});
  m_binder.Bind(page.transparent, transparent);

  wxStaticText* directionLabel = Label("Direction");
  wxChoice* direction = Choice([&page] { page.UpdateRatioControls(); });
  Row({directionLabel, direction});
  m_binder.Bind(page.direction, direction, {directionLabel});

  wxStaticText* startLabel = Label("Start Color");
  CColourPickerButton* start = ColourButton();
  wxStaticText* endLabel = Label("End Color");
  CColourPickerButton* end = ColourButton();
  Row({startLabel, start, endLabel, end});
  m_binder.Bind(page.startColour, start, {startLabel});
  m_binder.Bind(page.endColour, end, {endLabel});

  wxStaticText* ratioLabel = Label("Gradient Ratio :");
  wxSlider* ratio = Slider([&page] { page.OnRatioScrolled(); });
  wxStaticText* ratioValue = Label("50 %");
  Row({ratioLabel, ratio, ratioValue});
  // The caption follows its own state here instead of being a companion of the slider.
  m_binder.Bind(page.ratioCaption, {ratioLabel});
  m_binder.Bind(page.ratio, ratio);
  m_binder.Bind(page.ratioValue, ratioValue);
}

}  // namespace zt
