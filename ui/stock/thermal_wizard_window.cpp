/*
 * Shows the thermal label wizard as three chained pages and carries values between their controls
 * and the page logic held by the caller's sheet. The Build methods make the controls and enter
 * them by id in a shared map, which Control reads; the Put methods copy logic to controls, and
 * input goes back through the event handlers and when a page is left. Pages are therefore built
 * before anything is put into them. On a page change, OnPageChanging first stores the page being
 * left, then OnPageChanged prepares and fills the one arrived at. The preview is painted from the
 * label page's current template.
 */
#include "ui/stock/thermal_wizard_window.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/wx.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/graphics/graphics.h"
#include "stock/stock_preview.h"
#include "stock/thermal_wizard.h"
#include "ui/controls/numeric_edit.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {
namespace {

// Formats with three decimals, so 2.5 becomes "2.500" and 4.0004 becomes "4.000". The decimal mark
// follows the C locale settings in force, which is why ValueOf accepts more than a point.
wxString Decimals3(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// Reads the number with a decimal point first and then by the current locale, so "1,5" still gives
// 1.5 where the comma is the decimal mark. Empty or unreadable text gives 0.
double ValueOf(wxTextCtrl* edit) {
  double value = 0;
  const wxString text = edit->GetValue();
  if (!text.ToCDouble(&value) && !text.ToDouble(&value)) value = 0;
  return value;
}

// Replaces the entries and selects one of them. A selection outside the list leaves the choice
// with none: -1 does, and so does 3 with three entries, whose last index is 2. No choice event is
// sent, so filling does not set off the handlers.
void Fill(wxChoice* choice, const std::vector<std::string>& entries, int32_t selection) {
  choice->Clear();
  for (const std::string& entry : entries) choice->Append(ToWx(entry));
  if (selection >= 0 && selection < int32_t(entries.size())) choice->SetSelection(selection);
}

}  // namespace

// The sheet is kept by reference and must outlive the window. The first page is filled here
// because OnPageChanged does nothing for it; the label page's logic is merely initialised, and its
// controls are filled on arrival.
CThermalWizardWindow::CThermalWizardWindow(wxWindow* parent, CThermalWizSheet& sheet)
    : wxWizard(parent, wxID_ANY, ToWx(sheet.m_caption)), m_sheet(sheet) {
  m_pages[0] = BuildPrinterPage();
  m_pages[1] = BuildLabelPage();
  m_pages[2] = BuildSavePage();
  wxWizardPageSimple::Chain(m_pages[0], m_pages[1]);
  wxWizardPageSimple::Chain(m_pages[1], m_pages[2]);
  // The wizard takes the size of its largest page.
  for (wxWizardPageSimple* page : m_pages) GetPageAreaSizer()->Add(page);
  for (wxWizardPageSimple* page : m_pages) ApplyDialogFont(page, m_font, 13);
  Bind(wxEVT_WIZARD_PAGE_CHANGING, &CThermalWizardWindow::OnPageChanging, this);
  Bind(wxEVT_WIZARD_PAGE_CHANGED, &CThermalWizardWindow::OnPageChanged, this);

  // The logic is initialised before its values are put into the controls. This has to follow the
  // Build methods, since PutPrinterPage looks the controls up in the map.
  m_sheet.m_printerPage->OnInitDialog();
  PutPrinterPage();
  m_sheet.m_labelPage->OnInitDialog();
}

// Gives null for an id that no Build method entered. The Put and Take methods use the result
// unchecked, so an id they use must have been entered in the map while the pages were built.
wxWindow* CThermalWizardWindow::Control(int id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

wxWizardPageSimple* CThermalWizardWindow::BuildPrinterPage() {
  auto* page = new wxWizardPageSimple(this);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, page, "Select Printer and Paper");
  wxWindow* parent = box->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  // Adds a caption and its control as one row of the two-column grid, and enters the control in
  // the map under its own window id.
  auto row = [&](const char* caption, wxWindow* control, int id) {
    grid->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 0, wxEXPAND);
    m_controls[id] = control;
  };
  // The letters marked with & on this page differ from one another and leave N to the wizard's
  // Next button. A caption that also claimed N would make Alt+N ambiguous.
  row("Na&me:", new wxChoice(parent, kPrinterCombo, wxDefaultPosition, wxSize(260, -1)), kPrinterCombo);
  row("Where:", new wxStaticText(parent, kLocation, wxEmptyString), kLocation);
  row("Port:", new wxStaticText(parent, kPort, wxEmptyString), kPort);
  row("Si&ze:", new wxChoice(parent, kPaperCombo, wxDefaultPosition, wxSize(260, -1)), kPaperCombo);
  row("&Source:", new wxChoice(parent, kSourceCombo, wxDefaultPosition, wxSize(260, -1)), kSourceCombo);
  grid->AddGrowableCol(1);
  box->Add(grid, 0, wxEXPAND | wxALL, 8);
  auto* orientation = new wxStaticBoxSizer(wxHORIZONTAL, parent, "Orientation");
  // wxRB_GROUP starts a new group and the next button joins it, so setting one clears the other.
  auto* portrait = new wxRadioButton(orientation->GetStaticBox(), kPortrait, "P&ortrait", wxDefaultPosition,
                                     wxDefaultSize, wxRB_GROUP);
  auto* landscape = new wxRadioButton(orientation->GetStaticBox(), kLandscape, "L&andscape");
  orientation->Add(portrait, 0, wxALL, 6);
  orientation->Add(landscape, 0, wxALL, 6);
  m_controls[kPortrait] = portrait;
  m_controls[kLandscape] = landscape;
  box->Add(orientation, 0, wxALL, 8);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(box, 1, wxEXPAND | wxALL, 4);
  page->SetSizer(sizer);

  // Choice events travel up from the control to the wizard, so they are bound here and told apart
  // by id. A new printer brings its own papers and sources, hence the whole page is put again.
  Bind(
      wxEVT_CHOICE,
      [this](wxCommandEvent& e) {
        m_sheet.m_printerPage->OnSelChangePrinter(e.GetSelection());
        PutPrinterPage();
      },
      kPrinterCombo);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_sheet.m_printerPage->OnPortrait(); }, kPortrait);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_sheet.m_printerPage->OnLandscape(); }, kLandscape);
  return page;
}

wxWizardPageSimple* CThermalWizardWindow::BuildLabelPage() {
  auto* page = new wxWizardPageSimple(this);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, page, "Specify Label Size and Layout");
  wxWindow* parent = box->GetStaticBox();
  auto* grid = new wxFlexGridSizer(3, 6, 8);
  // Adds one row of three cells. A row without a unit label gets a spacer as its third cell;
  // without it the next caption would move up into this row.
  auto add = [&](const char* caption, wxWindow* control, int id, wxWindow* after) {
    grid->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    m_controls[id] = control;
    if (after)
      grid->Add(after, 0, wxALIGN_CENTER_VERTICAL);
    else
      grid->AddSpacer(1);
  };
  // The label is empty while the pages are measured, so a fixed width holds the room for the
  // unit's name.
  auto unitLabel = [&](int id) {
    auto* text = new wxStaticText(parent, id, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
    m_controls[id] = text;
    return text;
  };
  // wxST_NO_AUTORESIZE keeps the field at its 150 pixels when PutLabelPage sets a text of another
  // length.
  auto value = [&](int id) {
    return new wxStaticText(parent, id, wxEmptyString, wxDefaultPosition, wxSize(150, -1), wxST_NO_AUTORESIZE);
  };
  auto* width = new CNumericEdit(parent, kLabelWidth, -8, 3);
  auto* height = new CNumericEdit(parent, kLabelHeight, -8, 3);
  // Both counts can be nothing but 1 until PutLabelPage sets their ranges from the logic.
  auto* columns = new wxSpinCtrl(parent, kColumns, "1", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 1, 1);
  auto* rows = new wxSpinCtrl(parent, kRows, "1", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 1, 1);
  // GTK's buttons beside the number take most of a narrow box: the field is sized for the largest count the page
  // can offer (the ranges come later, with the label size).
  for (wxSpinCtrl* spin : {columns, rows})
    spin->SetMinSize(spin->GetSizeFromTextSize(spin->GetTextExtent("9999").x));
  // Until it is first shown, a GTK entry reports a best height below the one GTK then gives it, and the page is
  // sized before this page is ever shown; the spin buttons hold the same entry and measure right from the start.
  for (CNumericEdit* edit : {width, height})
    edit->SetMinSize(wxSize(-1, std::max(edit->GetBestSize().y, columns->GetBestSize().y)));
  add("Label Width", width, kLabelWidth, unitLabel(kWidthUnit));
  add("Label Height", height, kLabelHeight, unitLabel(kHeightUnit));
  add("Number of Columns", columns, kColumns, nullptr);
  add("Number of Rows", rows, kRows, nullptr);
  add("Page Width :", value(kPageWidth), kPageWidth, nullptr);
  add("Page Height :", value(kPageHeight), kPageHeight, nullptr);
  add("Left Margin", value(kLeftMargin), kLeftMargin, nullptr);
  add("Top Margin :", value(kTopMargin), kTopMargin, nullptr);
  box->Add(grid, 0, wxALL, 8);
  auto* preview = new wxPanel(page, kPreview, wxDefaultPosition, wxSize(200, 220));
  // wxAutoBufferedPaintDC in PaintPreview requires this background style.
  preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
  preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPreview(); });
  m_controls[kPreview] = preview;
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(box, 0, wxEXPAND | wxALL, 4);
  sizer->Add(preview, 1, wxEXPAND | wxALL, 8);
  page->SetSizer(sizer);

  // The size rules run when an edit loses the focus.
  width->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    // The rules run first and the event is then skipped, so that the control's own focus handling
    // still takes place.
    OnLabelSizeLeft(true);
    e.Skip();
  });
  height->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    OnLabelSizeLeft(false);
    e.Skip();
  });
  Bind(
      wxEVT_SPINCTRL,
      [this](wxSpinEvent& e) {
        // The logic gets the new count first, then the page is put again to show whatever the
        // logic made of it.
        m_sheet.m_labelPage->OnChangeColumns(e.GetPosition());
        PutLabelPage();
      },
      kColumns);
  Bind(
      wxEVT_SPINCTRL,
      [this](wxSpinEvent& e) {
        m_sheet.m_labelPage->OnChangeRows(e.GetPosition());
        PutLabelPage();
      },
      kRows);
  return page;
}

wxWizardPageSimple* CThermalWizardWindow::BuildSavePage() {
  auto* page = new wxWizardPageSimple(this);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, page, "Save Template");
  wxWindow* parent = box->GetStaticBox();
  auto* text = new wxStaticText(parent, wxID_ANY,
                                "You may optionally save this template to the user defined database for future "
                                "reuse. Do you want to save this template ?");
  text->Wrap(380);
  box->Add(text, 0, wxALL, 8);
  auto* save = new wxCheckBox(parent, kSaveTemplate, "Save This Template");
  box->Add(save, 0, wxALL, 8);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, wxID_ANY, "Template Name"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  auto* name = new wxTextCtrl(parent, kTemplateName, wxEmptyString, wxDefaultPosition, wxSize(320, -1));
  row->Add(name, 1);
  box->Add(row, 0, wxEXPAND | wxALL, 8);
  m_controls[kSaveTemplate] = save;
  m_controls[kTemplateName] = name;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(box, 1, wxEXPAND | wxALL, 4);
  page->SetSizer(sizer);
  return page;
}

// Copies the printer logic's state to the controls; runs at construction and after a new printer
// is picked. The printer list is refilled when its length differs from the logic's, so the first
// call fills the empty list.
void CThermalWizardWindow::PutPrinterPage() {
  CThermalWizPrinterPS& logic = *m_sheet.m_printerPage;
  auto* printers = static_cast<wxChoice*>(Control(kPrinterCombo));
  if (printers->GetCount() != logic.m_printerEntries.size()) Fill(printers, logic.m_printerEntries, -1);
  printers->SetSelection(logic.m_printerSelection >= 0 ? logic.m_printerSelection : wxNOT_FOUND);
  Control(kLocation)->SetLabel(ToWx(logic.m_location));
  Control(kPort)->SetLabel(ToWx(logic.m_port));
  Fill(static_cast<wxChoice*>(Control(kPaperCombo)), logic.m_paperEntries, logic.m_paperSelection);
  Fill(static_cast<wxChoice*>(Control(kSourceCombo)), logic.m_sourceEntries, logic.m_sourceSelection);
  auto* landscape = static_cast<wxRadioButton*>(Control(kLandscape));
  landscape->Enable(logic.m_landscapeEnabled);
  // Setting the chosen button is enough, as the group clears the other.
  static_cast<wxRadioButton*>(logic.m_portrait ? Control(kPortrait) : Control(kLandscape))->SetValue(true);
}

// The paper and source choices have no handlers of their own, so this is where the logic learns of
// them. A choice with nothing selected gives -1. It must run before the logic's OnKillActive.
void CThermalWizardWindow::TakePrinterPage() {
  CThermalWizPrinterPS& logic = *m_sheet.m_printerPage;
  logic.m_paperSelection = static_cast<wxChoice*>(Control(kPaperCombo))->GetSelection();
  logic.m_sourceSelection = static_cast<wxChoice*>(Control(kSourceCombo))->GetSelection();
  if (static_cast<wxRadioButton*>(Control(kLandscape))->GetValue())
    logic.OnLandscape();
  else
    logic.OnPortrait();
}

void CThermalWizardWindow::PutLabelPage() {
  CThermalLabelPS& logic = *m_sheet.m_labelPage;
  static_cast<wxTextCtrl*>(Control(kLabelWidth))->ChangeValue(Decimals3(logic.m_labelWidth));
  static_cast<wxTextCtrl*>(Control(kLabelHeight))->ChangeValue(Decimals3(logic.m_labelHeight));
  auto* columns = static_cast<wxSpinCtrl*>(Control(kColumns));
  // The range must come before the value, because the control limits a value to its range: with
  // the initial 1 to 1, setting 4 first would show 1.
  columns->SetRange(1, logic.m_columnsMax);
  columns->SetValue(logic.m_columns);
  auto* rows = static_cast<wxSpinCtrl*>(Control(kRows));
  rows->SetRange(1, logic.m_rowsMax);
  rows->SetValue(logic.m_rows);
  for (int id : {kWidthUnit, kHeightUnit}) Control(id)->SetLabel(ToWx(logic.m_unitName));
  Control(kPageWidth)->SetLabel(ToWx(logic.m_pageWidthText));
  Control(kPageHeight)->SetLabel(ToWx(logic.m_pageHeightText));
  Control(kLeftMargin)->SetLabel(ToWx(logic.m_leftMarginText));
  Control(kTopMargin)->SetLabel(ToWx(logic.m_topMarginText));
  Control(kPreview)->Refresh();
}

// Applies the size rules to the edit that has just been left. For example, "2.5" typed as width
// becomes m_labelWidth 2.5, the logic's rule runs, and PutLabelPage shows the result, "2.500" if
// the rule left it alone. Until the logic has a template, the typed text is left as it is.
void CThermalWizardWindow::OnLabelSizeLeft(bool width) {
  CThermalLabelPS& logic = *m_sheet.m_labelPage;
  if (!logic.m_Template) return;
  if (width) {
    logic.m_labelWidth = ValueOf(static_cast<wxTextCtrl*>(Control(kLabelWidth)));
    logic.OnKillFocusLabelWidth();
  } else {
    logic.m_labelHeight = ValueOf(static_cast<wxTextCtrl*>(Control(kLabelHeight)));
    logic.OnKillFocusLabelHeight();
  }
  PutLabelPage();
}

// The event names the page being left. The first two pages are stored in both directions, the last
// one when going forward, which there means Finish; going back from it stores nothing.
void CThermalWizardWindow::OnPageChanging(wxWizardEvent& event) {
  if (event.GetPage() == m_pages[0]) {
    TakePrinterPage();
    m_sheet.m_printerPage->OnKillActive();
  } else if (event.GetPage() == m_pages[1]) {
    CThermalLabelPS& logic = *m_sheet.m_labelPage;
    // Read again here, so that leaving the page does not depend on a focus event having stored the
    // last typed value.
    logic.m_labelWidth = ValueOf(static_cast<wxTextCtrl*>(Control(kLabelWidth)));
    logic.m_labelHeight = ValueOf(static_cast<wxTextCtrl*>(Control(kLabelHeight)));
    logic.m_columns = static_cast<wxSpinCtrl*>(Control(kColumns))->GetValue();
    logic.m_rows = static_cast<wxSpinCtrl*>(Control(kRows))->GetValue();
    logic.OnKillActive();
  } else if (event.GetPage() == m_pages[2] && event.GetDirection()) {
    CThermalSavePS& logic = *m_sheet.m_savePage;
    logic.m_saveChecked = static_cast<wxCheckBox*>(Control(kSaveTemplate))->GetValue();
    logic.m_nameText = FromWx(static_cast<wxTextCtrl*>(Control(kTemplateName))->GetValue());
    // A veto keeps the wizard open on this page when the logic refuses to finish.
    if (!logic.OnWizardFinish()) event.Veto();
  }
}

// The event names the page now shown. OnSetActive comes before PutLabelPage, so the controls show
// the values as the logic has them on this arrival. The save page's logic is initialised anew each
// time the page is reached.
void CThermalWizardWindow::OnPageChanged(wxWizardEvent& event) {
  if (event.GetPage() == m_pages[1]) {
    m_sheet.m_labelPage->OnSetActive();
    PutLabelPage();
  } else if (event.GetPage() == m_pages[2]) {
    CThermalSavePS& logic = *m_sheet.m_savePage;
    logic.OnInitDialog();
    static_cast<wxCheckBox*>(Control(kSaveTemplate))->SetValue(logic.m_saveChecked);
    static_cast<wxTextCtrl*>(Control(kTemplateName))->ChangeValue(ToWx(logic.m_nameText));
  }
}

void CThermalWizardWindow::PaintPreview() {
  wxWindow* area = Control(kPreview);
  // Made before the early returns below, since a paint handler must create its paint DC even when
  // it draws nothing more than the background.
  wxAutoBufferedPaintDC dc(area);
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  const CThermalLabelPS& logic = *m_sheet.m_labelPage;
  if (!logic.m_Template) return;
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  // The cast holds where wxWidgets draws through Cairo, as it does on GTK. The cairo_t belongs to
  // gc, which is declared before graphics and so is destroyed after it.
  auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
  if (!cr) return;
  Graphics graphics(cr, 96, 96);
  const wxSize size = area->GetClientSize();
  DrawStockTemplatePreview(graphics, *logic.m_Template, LabelRect{0, 0, size.x, size.y}, 16.0, 0, 0, logic.m_Unit);
}

bool CThermalWizardWindow::Run() {
  FitToPage(m_pages[0]);
  Centre();
  return RunWizard(m_pages[0]);
}

// Blocks until the wizard closes and returns true for Finish and false for Cancel. The entered
// values stay in the caller's sheet after the window is gone.
bool RunThermalWizardSheet(CThermalWizSheet& sheet) {
  CThermalWizardWindow wizard(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, sheet);
  return wizard.Run();
}

}  // namespace zt
