/*
 * Builds the print dialog, its setup-only form and the window shown while pages go out. A user
 * event in the program's own controls makes one round through Handle: Take copies the controls
 * into the CEnPrintDlg logic, one logic method runs, and Put copies the result back. Printer,
 * paper, copies and print-to-file bypass that round and go straight into the logic's m_devMode,
 * m_flags and m_outputFile. The logic's OnOK decides whether the dialog may end. The status window
 * is modeless and is driven by Begin, Page and End, with a cancel reported as Page's result.
 */
#include "ui/print/print_dialog_window.h"

#include <algorithm>

#include <wx/filedlg.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/valtext.h>
#include <wx/wx.h>

#include "platform/core/text.h"
#include "platform/printing/paper_table.h"
#include "platform/printing/printer_list.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"
#include "ui/print/control_binding.h"

namespace zt {
namespace {

// Serves both as the minimum width of the records text and as the width Put wraps it to, so the
// wrapped lines fill the room laid out for them.
constexpr int kRecordsTextWidth = 330;

wxTextCtrl* DigitsEdit(wxWindow* parent, int id, int width = 60) {
  return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), 0,
                        wxTextValidator(wxFILTER_DIGITS));
}

// The printer's papers as a choice lists them, and the one the settings name (-1 none).
void ListPapers(const PrinterCapabilities& caps, const PrinterSettings& settings, wxChoice* paper) {
  paper->Clear();
  int selected = -1;
  for (size_t i = 0; i < caps.papers.size(); ++i) {
    const PrinterPaper& p = caps.papers[i];
    // Paper sizes are in tenths of a millimetre: a width of 2100 shows as 210.0 mm.
    paper->Append(wxString::Format("%s (%.1f x %.1f mm)", wxString::FromUTF8(p.name), p.width / 10.0, p.length / 10.0));
    // The first match wins, by code or by exact size. kUserPaperCode does not tell one paper from
    // another, so settings with that code are matched by size alone: 1000 x 1500 selects the first
    // listed paper of that size, whatever its code.
    if (selected < 0 && ((settings.paperSize != kUserPaperCode && p.code == settings.paperSize) ||
                         (p.width == settings.paperWidth && p.length == settings.paperLength)))
      selected = int(i);
  }
  // Without a match nothing is selected, and TakePaper then keeps the paper already in the
  // settings.
  if (selected >= 0) paper->SetSelection(selected);
}

// The chosen paper and orientation into the settings.
void TakePaper(const PrinterCapabilities& caps, const wxChoice* paper, const wxRadioBox* orientation,
               PrinterSettings& settings) {
  // The selection is used as an index into caps.papers, so caps must be the same list that
  // ListPapers put into this choice.
  if (paper->GetSelection() >= 0 && size_t(paper->GetSelection()) < caps.papers.size()) {
    const PrinterPaper& p = caps.papers[size_t(paper->GetSelection())];
    settings.paperSize = p.code;
    settings.paperWidth = p.width;
    settings.paperLength = p.length;
    settings.mediaName = p.name;
    // The bits are added to those already set, so marks for other settings such as copies survive.
    settings.fields |=
        PrinterSettings::kPaperSizeField | PrinterSettings::kPaperLengthField | PrinterSettings::kPaperWidthField;
  }
  // Orientation is stored even when no paper is selected.
  CPrinterList::SetOrientation(
      &settings, orientation->GetSelection() == 1 ? PrinterSettings::kLandscape : PrinterSettings::kPortrait);
}

// Item 0 is portrait and item 1 landscape; TakePaper and ShowPaper depend on this order. Any value
// other than kLandscape shows as portrait.
wxRadioBox* OrientationBox(wxWindow* parent, const PrinterSettings& settings) {
  const wxString orientations[] = {"Po&rtrait", "L&andscape"};
  auto* orientation = new wxRadioBox(parent, CEnPrintWindow::kOrientationId, "Orientation", wxDefaultPosition,
                                     wxDefaultSize, 2, orientations, 1, wxRA_SPECIFY_COLS);
  orientation->SetSelection(settings.orientation == PrinterSettings::kLandscape ? 1 : 0);
  return orientation;
}

// Tells the user itself when the query fails, with a fixed text if the query gave no message, so
// callers just return on false.
bool AskCapabilities(wxWindow* parent, const std::string& printer, PrinterCapabilities* caps) {
  std::string error;
  if (QueryPrinterCapabilities(printer, caps, &error)) return true;
  wxMessageBox(ToWx(error.empty() ? "The printer cannot be asked for its papers." : error), "Properties",
               wxOK | wxICON_EXCLAMATION, parent);
  return false;
}

// Paper and orientation of the job's printer settings.
bool EditPrinterProperties(wxWindow* parent, PrinterSettings& settings) {
  PrinterCapabilities caps;
  if (!AskCapabilities(parent, settings.deviceName, &caps)) return false;
  wxDialog dialog(parent, wxID_ANY, ToWx(settings.deviceName) + " Properties");
  auto* paper = new wxChoice(&dialog, wxID_ANY, wxDefaultPosition, wxSize(320, -1));
  ListPapers(caps, settings, paper);
  wxRadioBox* orientation = OrientationBox(&dialog, settings);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(&dialog, wxID_ANY, "Paper"), 0, wxLEFT | wxTOP | wxRIGHT, 8);
  sizer->Add(paper, 0, wxALL | wxEXPAND, 8);
  sizer->Add(orientation, 0, wxALL | wxEXPAND, 8);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
  dialog.SetSizerAndFit(sizer);
  if (dialog.ShowModal() != wxID_OK) return false;
  // The settings are written only after OK, so a cancelled dialog leaves them as they were.
  TakePaper(caps, paper, orientation, settings);
  return true;
}

}  // namespace

// The two modes build different members. Setup mode leaves m_copies, m_collate and m_field null
// and m_controls empty, while the print dialog leaves m_paper and m_orientation null. Methods
// shared by both modes test these pointers or m_printSetupOnly before using them.
CEnPrintWindow::CEnPrintWindow(wxWindow* parent, CEnPrintDlg& logic)
    : wxDialog(parent, wxID_ANY, logic.m_printSetupOnly ? "Print Setup" : "Print"), m_logic(logic) {
  // Registers a control under its id for Put, Take and Control, and returns it so that it can go
  // straight into a sizer.
  auto add = [&](int id, wxWindow* w) { return m_controls[id] = w; };

  // The printer.
  auto* printer = new wxStaticBoxSizer(wxVERTICAL, this, "Printer");
  wxWindow* pb = printer->GetStaticBox();
  CPrinterList list;
  wxArrayString names;
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    // m_printerNames runs parallel to the entries of the choice, so OnPrinterChosen can turn a
    // selection index into the queue's name.
    m_printerNames.push_back(list.GetPrinterName(i));
    names.Add(ToWx(m_printerNames.back()));
  }
  m_printers = new wxChoice(pb, kPrinterId, wxDefaultPosition, wxSize(260, -1), names);
  for (size_t i = 0; i < m_printerNames.size(); ++i)
    if (m_printerNames[i] == logic.m_devMode.deviceName) m_printers->SetSelection(int(i));
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(pb, 1093, "&Name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  nameRow->Add(m_printers, 1, wxRIGHT, 6);
  nameRow->Add(new wxButton(pb, kPropertiesId, "&Properties..."));
  printer->Add(nameRow, 0, wxEXPAND | wxALL, 6);
  auto* facts = new wxFlexGridSizer(2, 2, 12);
  const char* labels[4] = {"Status:", "Type:", "Where:", "Comment:"};
  const int ids[4] = {kStatusId, kTypeId, kWhereId, kCommentId};
  for (int i = 0; i < 4; ++i) {
    facts->Add(new wxStaticText(pb, wxID_ANY, labels[i]));
    facts->Add(m_facts[i] = new wxStaticText(pb, ids[i], wxEmptyString, wxDefaultPosition, wxSize(280, -1)));
  }
  printer->Add(facts, 0, wxLEFT | wxRIGHT, 6);
  m_printToFile = new wxCheckBox(pb, kPrintToFileId, "Print to fi&le");
  // PD_DISABLEPRINTTOFILE wins over PD_PRINTTOFILE: with both set the box is unticked and greyed.
  m_printToFile->SetValue((logic.m_flags & PD_PRINTTOFILE) != 0 && !(logic.m_flags & PD_DISABLEPRINTTOFILE));
  m_printToFile->Enable(!(logic.m_flags & PD_DISABLEPRINTTOFILE));
  m_printToFile->Show(!(logic.m_flags & PD_HIDEPRINTTOFILE));
  printer->Add(m_printToFile, 0, wxALIGN_RIGHT | wxALL, 6);
  // CallAfter lets the choice finish its own event before the printer is queried and the controls
  // are refilled.
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { CallAfter([this] { OnPrinterChosen(); }); }, kPrinterId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnProperties(); }, kPropertiesId);
  // The event is not skipped, so wxDialog's own OK handling does not run and the dialog stays open
  // until OnOK calls EndModal. The bindings up to here serve both modes and so come before the
  // branch.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  // BuildSetupControls also runs OnInitDialog and sets the sizer, so the rest of the constructor
  // must not follow it.
  if (logic.m_printSetupOnly) {
    BuildSetupControls(printer, pb);
    return;
  }

  auto* copies = new wxStaticBoxSizer(wxHORIZONTAL, this, "Copies");
  wxWindow* cb = copies->GetStaticBox();
  // The control takes 1 to 9999; a count of 0 or less in the settings starts as 1.
  m_copies = new wxSpinCtrl(cb, kCopiesId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 9999,
                            std::max(1, logic.m_devMode.copies));
  // Room for four digits beside the toolkit's own minus and plus buttons.
  m_copies->SetMinSize(m_copies->GetSizeFromText("9999"));
  m_collate = new wxCheckBox(cb, kCollateId, "Coll&ate");
  m_collate->SetValue(logic.m_devMode.collate != 0);
  copies->Add(new wxStaticText(cb, 1092, "Nu&mber of copies:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 6);
  copies->Add(m_copies, 0, wxALL, 6);
  copies->Add(m_collate, 0, wxALIGN_CENTER_VERTICAL | wxALL, 6);

  // The program's own controls.
  auto* quantity = new wxStaticBoxSizer(wxVERTICAL, this, "Quantity");
  wxWindow* qb = quantity->GetStaticBox();
  auto* qgrid = new wxFlexGridSizer(3, 6, 6);
  // wxRB_GROUP opens a group that the database radio button below joins, so choosing one clears
  // the other.
  qgrid->Add(add(kIdcNumberOfLabelsRadio, new wxRadioButton(qb, kIdcNumberOfLabelsRadio, "Number of La&bels",
                                                            wxDefaultPosition, wxDefaultSize, wxRB_GROUP)),
             0, wxALIGN_CENTER_VERTICAL);
  qgrid->Add(add(kIdcNumberOfLabels, DigitsEdit(qb, kIdcNumberOfLabels, 80)));
  qgrid->Add(add(kIdcOptions, new wxButton(qb, kIdcOptions, "Opt&ions")));
  qgrid->Add(add(kIdcFromDatabaseRadio, new wxRadioButton(qb, kIdcFromDatabaseRadio, "&Read From Database Field")), 0,
             wxALIGN_CENTER_VERTICAL);
  // As wide as its longest entry ("<Determine From Database>", the fields' names) once they are in.
  m_field = new wxChoice(qb, kIdcQuantityField);
  // The field choice is kept out of m_controls because it is filled and read by PutCombo and
  // TakeCombo; Control looks it up separately.
  qgrid->Add(m_field);
  // Fills the third column, so that the start position begins a new row.
  qgrid->AddSpacer(1);
  qgrid->Add(add(kIdcStartLabel, new wxStaticText(qb, kIdcStartLabel, "&Start Position")), 0, wxALIGN_CENTER_VERTICAL);
  qgrid->Add(add(kIdcStartPosition, DigitsEdit(qb, kIdcStartPosition, 80)));
  qgrid->AddSpacer(1);
  quantity->Add(qgrid, 0, wxALL, 6);
  // Registered under kIdcReverseOrder although the window itself has another id, so it is found
  // through Control and not through FindWindow.
  quantity->Add(add(kIdcReverseOrder,
                    // Its template id lies beyond the toolkit's window ids.
                    new wxCheckBox(qb, wxID_ANY, "Reverse Print Order (Print from Right to Left, or Bottom to Top)")),
                0, wxALL, 6);

  auto* records = new wxStaticBoxSizer(wxHORIZONTAL, this, "Records");
  wxWindow* rb = records->GetStaticBox();
  // The message about the records is wrapped to the box's width in Put, as long as it is.
  auto* recordsText = new wxStaticText(rb, kIdcRecordsText, "Records");
  recordsText->SetMinSize(wxSize(kRecordsTextWidth, -1));
  records->Add(add(kIdcRecordsText, recordsText), 1, wxALIGN_CENTER_VERTICAL | wxALL, 6);
  records->Add(add(kIdcSelectRecords, new wxButton(rb, kIdcSelectRecords, "S&elect")), 0, wxALL, 6);

  auto* range = new wxStaticBoxSizer(wxHORIZONTAL, this, "Print range");
  wxWindow* gb = range->GetStaticBox();
  // All and Pages have no handler of their own; Take reads them at the next round or at OK.
  range->Add(
      add(kIdcAllPages, new wxRadioButton(gb, kIdcAllPages, "All", wxDefaultPosition, wxDefaultSize, wxRB_GROUP)), 0,
      wxALIGN_CENTER_VERTICAL | wxALL, 6);
  range->Add(add(kIdcPageRange, new wxRadioButton(gb, kIdcPageRange, "Pages")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 6);
  range->Add(add(kIdcFromPage, DigitsEdit(gb, kIdcFromPage)), 0, wxALL, 6);
  range->Add(add(kIdcToLabel, new wxStaticText(gb, kIdcToLabel, "&to:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 6);
  range->Add(add(kIdcToPage, DigitsEdit(gb, kIdcToPage)), 0, wxALL, 6);
  range->Add(add(kIdcPageCountText,
                 new wxStaticText(gb, kIdcPageCountText, "of", wxDefaultPosition, wxSize(70, -1), wxST_NO_AUTORESIZE)),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 6);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(add(kIdcAdvanced, new wxButton(this, kIdcAdvanced, "Advanced")), 0, wxRIGHT, 6);
  buttons->AddStretchSpacer();
  // Return prints, as the dialog's default button.
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(add(kIdcCloseOnly, new wxButton(this, kIdcCloseOnly, "Close")), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(printer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(copies, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(quantity, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(records, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(range, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizer(sizer);
  for (wxWindow* box : {pb, cb, qb, rb, gb}) ApplyDialogFont(box, m_font, 13);
  ApplyDialogFont(this, m_font, 13);

  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Handle(&CEnPrintDlg::OnNumberOfLabelsClicked); },
      kIdcNumberOfLabelsRadio);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Handle(&CEnPrintDlg::OnFromDatabaseClicked); },
      kIdcFromDatabaseRadio);
  for (int id : {int(kIdcNumberOfLabels), int(kIdcStartPosition)})
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) {
          // Setting a text from code can raise wxEVT_TEXT just as typing does. Without this test
          // Put would lead to Handle, which calls Put again.
          if (!m_putting) Handle(&CEnPrintDlg::OnQuantityTextChanged);
        },
        id);
  // Focus events do not travel up to the parent as command events do, so they are bound on each
  // edit and not on the dialog.
  for (int id : {int(kIdcFromPage), int(kIdcToPage)})
    Control(id)->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
      if (!m_putting) Handle(&CEnPrintDlg::OnPageEditFocus);
      // Skipping lets the edit do its own focus handling as well.
      event.Skip();
    });
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Handle(&CEnPrintDlg::OnOptions); }, kIdcOptions);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Handle(&CEnPrintDlg::OnAdvanced); }, kIdcAdvanced);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Handle(&CEnPrintDlg::OnSelectRecords); }, kIdcSelectRecords);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The logic is told first, because OnOK reads m_closeOnly to leave out the file question.
        // OnOK itself waits until the click has been dealt with.
        m_logic.OnCloseOnly();
        CallAfter([this] { OnOK(); });
      },
      kIdcCloseOnly);

  // An empty result stands for a cancelled file dialog; OnOK then goes back to the print dialog.
  m_askFileName = [this] {
    wxFileDialog ask(this, "Print to File", wxEmptyString, "labels.pdf",
                     "PDF files (*.pdf)|*.pdf|PostScript (*.ps)|*.ps", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    return ask.ShowModal() == wxID_OK ? ask.GetPath() : wxString();
  };

  // The order counts: the logic sets up its state, Put shows it, and the dialog is fitted last
  // because the texts put in decide how much room it needs.
  m_logic.OnInitDialog();
  Put();
  ShowPrinterFacts();
  sizer->Fit(this);
}

// Setup mode: the printer with its paper and orientation; no copies and none of the program's own controls.
void CEnPrintWindow::BuildSetupControls(wxStaticBoxSizer* printer, wxWindow* printerBox) {
  auto* paper = new wxStaticBoxSizer(wxVERTICAL, this, "Paper");
  wxWindow* box = paper->GetStaticBox();
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(box, wxID_ANY, "Si&ze:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_paper = new wxChoice(box, kPaperId, wxDefaultPosition, wxSize(300, -1));
  row->Add(m_paper, 1);
  paper->Add(row, 0, wxEXPAND | wxALL, 6);
  m_orientation = OrientationBox(this, m_logic.m_devMode);
  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  lower->Add(paper, 1, wxEXPAND | wxRIGHT, 8);
  lower->Add(m_orientation, 0, wxEXPAND);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(printer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(lower, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizer(sizer);
  for (wxWindow* w : {printerBox, box}) ApplyDialogFont(w, m_font, 13);
  ApplyDialogFont(this, m_font, 13);
  // The facts and papers are read after OnInitDialog, so they follow the settings as the logic
  // leaves them. Put is not needed, as this mode registers no controls.
  m_logic.OnInitDialog();
  ShowPrinterFacts();
  ShowPaper();
  sizer->Fit(this);
}

// Refills the paper list and orientation from m_devMode. The print dialog has no paper choice, so
// there the call does nothing and callers need not check the mode.
void CEnPrintWindow::ShowPaper() {
  if (!m_paper) return;
  // Emptied first, so that without a printer the list comes out empty instead of keeping the
  // previous printer's papers. m_caps must stay in step with m_paper, since TakePaper indexes one
  // by the other.
  m_caps = PrinterCapabilities();
  if (m_logic.m_devMode.HasPrinter()) QueryPrinterCapabilities(m_logic.m_devMode.deviceName, &m_caps);
  ListPapers(m_caps, m_logic.m_devMode, m_paper);
  m_orientation->SetSelection(m_logic.m_devMode.orientation == PrinterSettings::kLandscape ? 1 : 0);
}

// Gives null for an id that was not registered; in setup mode that is every id.
wxWindow* CEnPrintWindow::Control(int id) const {
  if (id == kIdcQuantityField) return m_field;
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

// Shows the logic's state in the controls. m_putting stays set throughout, so the text and focus
// handlers ignore events caused by the update.
void CEnPrintWindow::Put() {
  m_putting = true;
  for (auto& [id, window] : m_controls) PutControl(window, m_logic.Ctl(id));
  PutCombo(m_field, m_logic.QuantityFieldCombo(), m_logic.Ctl(kIdcQuantityField).enabled);
  // Measured after the entries are in: a best size of 140 gives the minimum of 170, while 260
  // gives 260.
  if (m_field) m_field->SetMinSize(wxSize(std::max(170, m_field->GetBestSize().x), -1));
  if (auto* records = dynamic_cast<wxStaticText*>(Control(kIdcRecordsText));
      records && !m_logic.Ctl(kIdcRecordsText).text.empty()) {
    // Wrap puts line breaks into the label itself, so each Put starts again from the logic's
    // unbroken text.
    records->SetLabel(ToWx(m_logic.Ctl(kIdcRecordsText).text));
    records->Wrap(kRecordsTextWidth);
  }
  m_putting = false;
}

// Printer, copies, collate and print-to-file are not registered in m_controls, so they are not
// read here; OnPrinterChosen and OnOK fetch them.
void CEnPrintWindow::Take() {
  for (auto& [id, window] : m_controls) TakeControl(window, m_logic.Ctl(id));
  TakeCombo(m_field, m_logic.QuantityFieldCombo());
}

// Take has to come first: otherwise the logic method would work on old values and Put would
// overwrite what the user had just typed.
void CEnPrintWindow::Handle(void (CEnPrintDlg::*handler)()) {
  Take();
  (m_logic.*handler)();
  Put();
  Layout();
  // A longer record message or field name: the dialog grows to show it whole.
  if (wxSizer* sizer = GetSizer()) {
    // The size is left alone while the content fits. A client area of 600 x 700 is refitted for a
    // need of 600 x 720, but not for 500 x 650.
    const wxSize need = sizer->GetMinSize(), have = GetClientSize();
    if (need.x > have.x || need.y > have.y) Fit();
  }
}

// Looks the printer up by m_devMode.deviceName, so it must run after m_devMode has changed. The
// order of the lines matches the labels set up in the constructor.
void CEnPrintWindow::ShowPrinterFacts() {
  const PrinterFacts facts = ReadPrinterFacts(m_logic.m_devMode.deviceName);
  const std::string* lines[4] = {&facts.status, &facts.type, &facts.where, &facts.comment};
  for (int i = 0; i < 4; ++i) m_facts[i]->SetLabel(ToWx(*lines[i]));
}

// Starts from the newly chosen printer's current settings, so paper and orientation follow that
// printer and not the previous one.
void CEnPrintWindow::OnPrinterChosen() {
  const int index = m_printers->GetSelection();
  if (index < 0 || size_t(index) >= m_printerNames.size()) return;
  PrinterSettings settings;
  if (!GetCurrentPrinterSettings(m_printerNames[size_t(index)], &settings)) return;
  // Copies and collate belong to the job, so what the controls show is carried over to the new
  // settings. Setup mode has no such controls.
  if (m_copies) {
    settings.copies = m_copies->GetValue();
    settings.collate = m_collate->GetValue() ? 1 : 0;
  }
  // Replaced before the two refreshes below, because both read m_devMode.
  m_logic.m_devMode = settings;
  m_logic.OnPrinterChanged(settings.deviceName, settings.paperSize, settings.paperLength, settings.paperWidth);
  ShowPrinterFacts();
  ShowPaper();
}

void CEnPrintWindow::OnProperties() {
  if (!m_logic.m_devMode.HasPrinter()) return;
  // In setup mode the paper and orientation picked in the window are stored first, so Properties
  // opens with them; after its OK, ShowPaper brings the result back into the window.
  if (m_paper) TakePaper(m_caps, m_paper, m_orientation, m_logic.m_devMode);
  if (EditPrinterProperties(this, m_logic.m_devMode)) ShowPaper();
}

// Moves what is still only in the controls into the logic, then ends the dialog if the logic
// accepts it. Both the OK and the Close button come here.
void CEnPrintWindow::OnOK() {
  if (m_logic.m_printSetupOnly) {
    if (m_logic.m_devMode.HasPrinter()) TakePaper(m_caps, m_paper, m_orientation, m_logic.m_devMode);
    if (m_logic.OnOK()) EndModal(wxID_OK);
    return;
  }
  Take();
  PrinterSettings& settings = m_logic.m_devMode;
  settings.copies = m_copies->GetValue();
  settings.collate = m_collate->GetValue() ? 1 : 0;
  settings.fields |= PrinterSettings::kCopiesField | PrinterSettings::kCollateField;
  if (m_printToFile->GetValue() && !m_logic.m_closeOnly) {
    const wxString path = m_askFileName ? m_askFileName() : wxString();
    // Cancelling the file question leaves the print dialog open, before the logic's OnOK has been
    // asked.
    if (path.empty()) return;
    m_logic.m_outputFile = FromWx(path);
    m_logic.m_flags |= PD_PRINTTOFILE;
  } else {
    // Clears what an earlier attempt may have left, for instance when the logic refused the first
    // OK and the user then unticked Print to file.
    m_logic.m_flags &= ~PD_PRINTTOFILE;
    m_logic.m_outputFile.clear();
  }
  if (!m_logic.OnOK()) {
    // Without this reset, a refused Close would make the next OK count as a Close too. Put then
    // shows whatever the logic changed while checking.
    m_logic.m_closeOnly = 0;
    Put();
    return;
  }
  EndModal(wxID_OK);
}

// Close ends with wxID_OK as well, so a true result does not by itself mean that pages are to be
// printed.
bool RunEnPrintDialog(CEnPrintDlg& logic) {
  CEnPrintWindow dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  return dialog.ShowModal() == wxID_OK;
}

CPrintStatusWindow::~CPrintStatusWindow() { End(); }

// The window is shown modeless, so this returns at once and the caller goes on printing.
// Cancelling only sets m_cancelled, which the next Page call reports.
void CPrintStatusWindow::Begin(const std::string& document, const std::string& printer, int32_t firstPage,
                               int32_t lastPage) {
  m_window = new wxDialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxID_ANY, "Printing");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(m_window, wxID_ANY, ToWx(document)), 0, wxALL, 10);
  sizer->Add(new wxStaticText(m_window, wxID_ANY, "on " + ToWx(printer)), 0, wxLEFT | wxRIGHT, 10);
  m_page = new wxStaticText(m_window, wxID_ANY, wxString::Format("Pages %d to %d", firstPage, lastPage),
                            wxDefaultPosition, wxSize(240, -1), wxST_NO_AUTORESIZE);
  sizer->Add(m_page, 0, wxALL, 10);
  auto* cancel = new wxButton(m_window, wxID_CANCEL, "Cancel");
  sizer->Add(cancel, 0, wxALL | wxALIGN_CENTER, 10);
  m_window->SetSizerAndFit(sizer);
  // Neither handler destroys the window: Page still uses m_window and m_page, so both must stay
  // valid until End.
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_cancelled = true; });
  m_window->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { m_cancelled = true; });
  m_window->CentreOnParent();
  m_window->Show();
  m_window->Update();
  // Handles waiting events once, so that the window can appear before the first page is worked on.
  wxTheApp->SafeYieldFor(nullptr, wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
}

// Returns false once a cancel has been seen, which asks the caller to stop. The null tests let it
// run without a window, as after End.
bool CPrintStatusWindow::Page(int32_t page) {
  if (m_page) m_page->SetLabel(wxString::Format("Printing page %d", page));
  if (m_window) m_window->Update();
  // Lets the Cancel button be pressed between pages.
  if (wxTheApp) wxTheApp->SafeYieldFor(nullptr, wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
  return !m_cancelled;
}

void CPrintStatusWindow::End() {
  if (!m_window) return;
  // Destroy lets wxWidgets delete the window when its pending events are done. Clearing both
  // pointers makes a second End, such as the one from the destructor, do nothing.
  m_window->Destroy();
  m_window = nullptr;
  m_page = nullptr;
}

void InstallPrintStatusWindow() {
  SetPrintStatusFactory([]() -> std::unique_ptr<IPrintStatus> {
    // Without a wxWidgets application no window can be shown, so the factory returns null.
    if (!wxTheApp) return nullptr;
    // A new object for each call means that m_cancelled starts out false.
    return std::make_unique<CPrintStatusWindow>();
  });
}

}  // namespace zt
