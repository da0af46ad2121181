/*
 * Lays out the currency symbol, separators, decimals, wording and text fit, and binds the controls
 * to the logic's states. A change goes through the base class's Changed, which reads the bound
 * widgets and then calls the logic's handler, if the control has one; Mirror brings the result
 * back and also refreshes the caption of the stretch button. The handlers use a reference to the
 * logic page, so it must live as long as the window.
 */
#include "ui/pages/text/currency_options_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/core/text.h"

namespace zt {

CCurrencyOptionsPageWindow::CCurrencyOptionsPageWindow(wxWindow* parent, CCurrencyOptionsPS& page)
    : CShapePageWindow(parent, page), m_page(page) {
  m_column->Add(Heading("Currency Options"), 0, wxLEFT | wxTOP, 8);
  wxStaticText* symbolLabel = Label("Currency Symbol");
  wxChoice* symbol = Choice([this] { m_page.OnSymbolChanged(); });
  symbol->SetName("Currency Symbol");
  wxTextCtrl* customSymbol = SmallEdit();
  wxCheckBox* behind = Check("Placed Behind");
  Row({symbolLabel, symbol, customSymbol, behind});
  m_binder.Bind(page.symbol, symbol, {symbolLabel});
  m_binder.Bind(page.customSymbol, customSymbol);
  m_binder.Bind(page.placedBehind, behind);

  wxStaticText* separatorLabel = Label("Thousands Separator");
  wxChoice* separator = Choice([this] { m_page.OnSeparatorChanged(); });
  wxTextCtrl* customSeparator = SmallEdit();
  Row({separatorLabel, separator, customSeparator});
  m_binder.Bind(page.separator, separator, {separatorLabel});
  m_binder.Bind(page.customSeparator, customSeparator);

  wxStaticText* decimalLabel = Label("Decimal Symbol");
  wxChoice* decimal = Choice();
  wxStaticText* placesLabel = Label("Cents Decimal Place");
  wxTextCtrl* places = nullptr;
  wxSpinButton* placesSpin = Spin(places);
  // The user changes the number with the spin; typing into the box is off.
  places->SetEditable(false);
  // The spin's own position: its buddy may not show it yet.
  placesSpin->Bind(wxEVT_SPIN, [this, placesSpin](wxSpinEvent& event) {
    // wx calls the handler bound last first, so this one runs before the one from Spin, while the
    // buddy still has the old number. Changed reads the widgets in that state, and SetPos then
    // puts in the spin's position before OnDecimalsChanged uses it. Skip lets the handler from
    // Spin run afterwards and write the buddy.
    event.Skip();
    Changed([this, placesSpin] {
      m_page.decimals.SetPos(placesSpin->GetValue());
      m_page.OnDecimalsChanged();
    });
  });
  Row({decimalLabel, decimal, placesLabel, places, placesSpin});
  m_binder.Bind(page.decimalSymbol, decimal, {decimalLabel});
  m_binder.Bind(page.decimals, placesSpin, places, {placesLabel});

  wxStaticText* negativeLabel = Label("Negative Currency");
  wxChoice* negative = Choice();
  Row({negativeLabel, negative});
  m_binder.Bind(page.negativeFormat, negative, {negativeLabel});

  wxCheckBox* words = Check("Convert Currency to Words", [this] { m_page.OnWordsClicked(); });
  auto* view = new wxButton(this, wxID_ANY, "View");
  // Going through Changed means the logic has the current choices before OnView runs.
  view->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Changed([this] { m_page.OnView(); }); });
  Row({words, view});
  m_binder.Bind(page.words, words);
  m_binder.Bind(page.viewButton, {view});
  wxStaticText* formatLabel = Label("Format");
  wxChoice* format = Choice([this] { m_page.OnWordsFormatChanged(); });
  wxStaticText* caseLabel = Label("Capitalizations");
  wxChoice* capitals = Choice([this] { m_page.OnCapitalisationChanged(); });
  Row({formatLabel, format, caseLabel, capitals});
  m_binder.Bind(page.wordsFormat, format, {formatLabel});
  m_binder.Bind(page.capitalisation, capitals, {caseLabel});

  m_column->Add(Heading("Text Style"), 0, wxLEFT | wxTOP, 8);
  m_stretch = new wxRadioButton(this, wxID_ANY, "&Stretch to Fit", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  // Has no wxRB_GROUP and is created right after the stretch button, so it joins that group and
  // the two exclude each other.
  auto* wrap = new wxRadioButton(this, wxID_ANY, "&Wrap to Box");
  m_stretch->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Changed([this] { m_page.OnFitClicked(true); }); });
  wrap->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Changed([this] { m_page.OnFitClicked(false); }); });
  Row({m_stretch, wrap});
  m_binder.Bind(page.stretchButton, m_stretch);
  m_binder.Bind(page.wrapButton, wrap);

  wxStaticText* wrapping = Heading("Wrapping");
  m_column->Add(wrapping, 0, wxLEFT | wxTOP, 8);
  m_binder.Bind(page.wrappingFrame, {wrapping});
  wxCheckBox* wordWrap = Check("Word W&rap");
  Row({wordWrap});
  m_binder.Bind(page.wordWrap, wordWrap);

  wxStaticText* autoFit = Heading("Text Auto Fit");
  m_column->Add(autoFit, 0, wxLEFT | wxTOP, 8);
  m_binder.Bind(page.autoFitFrame, {autoFit});
  wxCheckBox* resize =
      Check("Resize Variable Data To Fit Into Bounding Box", [this] { m_page.OnResizeVariableDataClicked(); });
  Row({resize});
  m_binder.Bind(page.resizeVariableData, resize);
  // Every group is still shown here: the sheet makes room for the largest layout.
  SetMinSize(m_column->GetMinSize());
}

// A short text box that reports typing with no handler, so a caller has to bind it to a state for
// the text to reach the logic.
wxTextCtrl* CCurrencyOptionsPageWindow::SmallEdit() {
  auto* edit = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(60, -1));
  edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();
    Changed();
  });
  return edit;
}

void CCurrencyOptionsPageWindow::Mirror() {
  // The caption is set before the base class's Mirror, which ends with a layout that then fits the
  // new text. Comparing first avoids setting the same label again.
  if (m_stretch && FromWx(m_stretch->GetLabel()) != m_page.stretchCaption)
    m_stretch->SetLabel(ToWx(m_page.stretchCaption));
  CShapePageWindow::Mirror();
}

}  // namespace zt
