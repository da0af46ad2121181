/*
 * Builds the controls of the text Options page and ties each to a piece of state in the
 * CTextOptionsPS logic object. The constructor lays the groups out from top to bottom and hands
 * each state, its control and the labels beside it to m_binder. User actions that need a reaction
 * call an On... method of the page, wrapped in Changed for the controls made here directly. Mirror
 * goes the other way for the one caption that the logic can change, then leaves the rest to the
 * base class.
 */
#include "ui/pages/text/text_options_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/controls/colour_picker.h"
#include "ui/controls/numeric_edit.h"
#include "ui/core/text.h"

namespace zt {

CTextOptionsPageWindow::CTextOptionsPageWindow(wxWindow* parent, CTextOptionsPS& page)
    : CShapePageWindow(parent, page), m_page(page) {
  // The position in this array is the style number: it is passed to OnStyleClicked and indexes
  // page.styleButtons, so reordering the captions changes what each button selects.
  static const char* const kStyles[] = {"&Stretch to Fit",
                                        "&Wrap to Box",
                                        "Circular Text",
                                        "Text with borders (Stretchable Text)",
                                        "Text with borders (Wrap to Box)",
                                        "Circular Text with borders"};
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* styles = new wxBoxSizer(wxVERTICAL);
  // The count of six has to match kStyles; a caption added there gets no button until this bound
  // grows too.
  for (int button = 0; button < 6; ++button) {
    // wxRB_GROUP on the first button only: the five that follow join its group, so choosing one
    // clears the others. Setting it on another button would split the group.
    auto* radio = new wxRadioButton(this, wxID_ANY, kStyles[button], wxDefaultPosition, wxDefaultSize,
                                    button == 0 ? wxRB_GROUP : 0);
    // The window name is the caption without its ampersand, "Stretch to Fit" for "&Stretch to
    // Fit", so a lookup by name does not depend on the mnemonic.
    radio->SetName(wxControl::RemoveMnemonics(kStyles[button]));
    // The index is captured by value because the handler runs long after the loop variable is
    // gone.
    radio->Bind(wxEVT_RADIOBUTTON,
                [this, button](wxCommandEvent&) { Changed([this, button] { m_page.OnStyleClicked(button); }); });
    styles->Add(radio, 0, wxBOTTOM, 4);
    m_binder.Bind(page.styleButtons[button], radio);
    if (button == 0) m_stretch = radio;
  }
  top->Add(styles, 0, wxRIGHT, 16);

  // Border.
  auto* border = new wxFlexGridSizer(2, 4, 6);
  wxChoice* shape = Choice([this] { m_page.OnBorderShapeChanged(); });
  shape->SetName("Shape");
  wxStaticText* shapeLabel = Label("Shape");
  // The grid has two columns and fills them in order of adding, so every row must add exactly two
  // items, label first; one item more or less shifts all rows below it.
  border->Add(shapeLabel, 0, wxALIGN_CENTER_VERTICAL);
  border->Add(shape);
  m_binder.Bind(page.borderShape, shape, {shapeLabel});
  // Adds one labelled spin row to the border grid and binds it; a null after means a row without a
  // unit. It captures border by reference, so it may only be called within this constructor.
  auto spinRow = [&](const char* text, PageRange& state, const char* after) {
    // Spin fills this pointer with the text box that belongs to the spin button; it is used right
    // after without a null check.
    wxTextCtrl* buddy = nullptr;
    wxSpinButton* spin = Spin(buddy);
    wxStaticText* label = Label(text);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(buddy, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    wxStaticText* unit = after ? Label(after) : nullptr;
    if (unit) row->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    border->Add(label, 0, wxALIGN_CENTER_VERTICAL);
    border->Add(row);
    // The label list is a braced list of fixed length, so the row without a unit needs its own
    // call rather than a null entry.
    if (unit)
      m_binder.Bind(state, spin, buddy, {label, unit});
    else
      m_binder.Bind(state, spin, buddy, {label});
  };
  spinRow("Roundness", page.roundness, "%");
  spinRow("Width", page.borderWidth, nullptr);
  spinRow("Distance", page.borderDistance, nullptr);
  CColourPickerButton* colour = ColourButton();
  wxStaticText* colourLabel = Label("Color");
  border->Add(colourLabel, 0, wxALIGN_CENTER_VERTICAL);
  border->Add(colour);
  m_binder.Bind(page.borderColour, colour, {colourLabel});
  auto* borderColumn = new wxBoxSizer(wxVERTICAL);
  borderColumn->Add(Heading("Border"), 0, wxBOTTOM, 4);
  borderColumn->Add(border);
  top->Add(borderColumn);
  m_column->Add(top, 0, wxALL, 8);

  // Wrapping.
  wxStaticText* wrapping = Heading("Wrapping");
  m_column->Add(wrapping, 0, wxLEFT | wxTOP, 8);
  // A heading has a state of its own and no control, so it is bound as a label alone.
  m_binder.Bind(page.wrappingFrame, {wrapping});
  // No handler is passed: this box, like "Space Filling" below, has its state bound but calls no
  // method of the page on a click.
  wxCheckBox* wordWrap = Check("Word W&rap");
  Row({wordWrap});
  m_binder.Bind(page.wordWrap, wordWrap);

  // Circle.
  wxStaticText* circle = Heading("Circular Text");
  m_column->Add(circle, 0, wxLEFT | wxTOP, 8);
  m_binder.Bind(page.circleFrame, {circle});
  wxStaticText* angleLabel = Label("Start Angle");
  CNumericEdit* angle = NumberEdit(3, 0);
  angle->SetName("Start Angle");
  wxStaticText* degrees = Label("Degrees");
  wxStaticText* directionLabel = Label("Direction");
  wxChoice* direction = Choice();
  Row({angleLabel, angle, degrees, directionLabel, direction});
  m_binder.Bind(page.startAngle, angle, {angleLabel, degrees});
  m_binder.Bind(page.direction, direction, {directionLabel});

  wxStaticText* factorLabel = Label("Spacing Factor");
  // A wxSlider holds whole numbers only, here 0 to 20; with a tick every 2 positions that gives 11
  // ticks. The number the user reads is the separate label made below.
  auto* factor =
      new wxSlider(this, wxID_ANY, 0, 0, 20, wxDefaultPosition, wxSize(180, -1), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
  factor->SetTickFreq(2);
  factor->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { Changed([this] { m_page.OnSpacingFactorScrolled(); }); });
  wxStaticText* factorValue = Label("0.0");
  Row({factorLabel, factor, factorValue});
  // Caption, slider and value are three separate states here, unlike the start angle, whose labels
  // go with its edit.
  m_binder.Bind(page.spacingFactorCaption, {factorLabel});
  m_binder.Bind(page.spacingFactor, factor);
  m_binder.Bind(page.spacingFactorValue, factorValue);

  wxCheckBox* fixed = Check("Fixed Character Spacing", [this] { m_page.OnFixedSpacingClicked(); });
  CNumericEdit* distance = NumberEdit(3, 3);
  wxStaticText* unit = Label("Inches");
  Row({fixed, distance, unit});
  m_binder.Bind(page.fixedSpacing, fixed);
  m_binder.Bind(page.spacingDistance, distance);
  // The unit is bound to a state of its own instead of being listed as a label of the distance
  // edit.
  m_binder.Bind(page.unitLabel, unit);

  wxCheckBox* enhanced = Check("Enhanced Word Separation", [this] { m_page.OnEnhancedSeparationClicked(); });
  CNumericEdit* separation = NumberEdit(3, 1);
  wxStaticText* times = Label("times");
  Row({enhanced, separation, times});
  m_binder.Bind(page.enhancedSeparation, enhanced);
  m_binder.Bind(page.separationFactor, separation, {times});

  // Auto fit.
  wxStaticText* autoFit = Heading("Text Auto Fit");
  m_column->Add(autoFit, 0, wxLEFT | wxTOP, 8);
  m_binder.Bind(page.autoFitFrame, {autoFit});
  wxCheckBox* resize =
      Check("Resize Variable Data To Fit Into Bounding Box", [this] { m_page.OnResizeVariableDataClicked(); });
  Row({resize});
  m_binder.Bind(page.resizeVariableData, resize);

  wxStaticText* fitWrap = Heading("Fit with Wrapping");
  m_column->Add(fitWrap, 0, wxLEFT | wxTOP, 8);
  m_binder.Bind(page.fitWrapFrame, {fitWrap});
  wxCheckBox* autoWrap = Check("Auto Wrap", [this] { m_page.OnAutoWrapClicked(); });
  wxStaticText* minLabel = Label("Minimum Font Size");
  wxChoice* minSize = Choice();
  wxStaticText* maxLabel = Label("Maximum Font Size");
  wxChoice* maxSize = Choice();
  Row({autoWrap, minLabel, minSize, maxLabel, maxSize});
  m_binder.Bind(page.autoWrap, autoWrap);
  m_binder.Bind(page.minFontSize, minSize, {minLabel});
  m_binder.Bind(page.maxFontSize, maxSize, {maxLabel});
  wxCheckBox* atSpace = Check("Wrap At Space Boundary", [this] { m_page.OnWrapAtSpaceClicked(); });
  wxCheckBox* filling = Check("Space Filling");
  Row({atSpace, filling});
  m_binder.Bind(page.wrapAtSpace, atSpace);
  m_binder.Bind(page.spaceFilling, filling);
  // Every group is still shown here: the sheet makes room for the largest layout.
  SetMinSize(m_column->GetMinSize());
}

// Puts the logic's caption on the first style button before the base class mirrors the remaining
// state. The label is set only when it differs, so repeated calls do not relabel the button
// needlessly. GetLabel returns the text with its ampersand, so stretchCaption is compared in that
// same form.
void CTextOptionsPageWindow::Mirror() {
  if (m_stretch && FromWx(m_stretch->GetLabel()) != m_page.stretchCaption)
    m_stretch->SetLabel(ToWx(m_page.stretchCaption));
  CShapePageWindow::Mirror();
}

}  // namespace zt
