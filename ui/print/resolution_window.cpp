/*
 * Shows the image export settings in a modal dialog and keeps its controls in step with a separate
 * logic object, which holds the state and makes the decisions. Most controls sit in a map by id
 * and are copied in a loop, while the two lists are copied apart. A user's action runs in a fixed
 * order: controls into the logic, the logic's handler, then the logic back onto the controls. OK
 * closes the dialog only when the logic accepts the values. A second function runs the toolkit's
 * save dialog and converts its path and filter number for its own logic object.
 */
#include "ui/print/resolution_window.h"

#include <wx/filedlg.h>
#include <wx/valtext.h>
#include <wx/wx.h>

#include "ui/controls/numeric_edit.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"
#include "ui/print/control_binding.h"

namespace zt {

namespace {

// The validator refuses other characters as they are typed, so no sign or decimal point gets in.
// The field can still be left empty.
wxTextCtrl* DigitsEdit(wxWindow* parent, int id) {
  return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(70, -1), 0,
                        wxTextValidator(wxFILTER_DIGITS));
}

}  // namespace

// The order at the end matters: the logic is initialised, its state is put on the controls, the
// window is sized to them, and the handlers are bound last, so the first filling calls none of
// them.
CResolutionWindow::CResolutionWindow(wxWindow* parent, CResolutionDlg& logic)
    : wxDialog(parent, wxID_ANY, "Export Label As Images"), m_logic(logic) {
  // Registers the control for Put and Take and returns it, so the call can sit inside a sizer's
  // Add. A control that is not registered here is skipped by both loops.
  auto add = [&](int id, wxWindow* w) { return m_controls[id] = w; };

  auto* path = new wxBoxSizer(wxHORIZONTAL);
  path->Add(new wxStaticText(this, wxID_ANY, "Image Path"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  path->Add(add(kIdcExportPath,
                new wxTextCtrl(this, kIdcExportPath, wxEmptyString, wxDefaultPosition, wxSize(420, -1), wxTE_READONLY)),
            1, wxALIGN_CENTER_VERTICAL);
  // The toolkit's button padding leaves no room for "..." in a fixed narrow width: the button takes what it needs.
  auto* browse = new wxButton(this, kIdcExportBrowse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  browse->SetToolTip("Choose the folder and name of the image files");
  path->Add(add(kIdcExportBrowse, browse), 0, wxLEFT, 4);
  auto* naming = add(kIdcNamingMessage, new wxStaticText(this, kIdcNamingMessage, " "));

  auto* size = new wxStaticBoxSizer(wxVERTICAL, this, "Image Size");
  wxWindow* s = size->GetStaticBox();
  size->Add(add(kIdcImageWidth, new wxStaticText(s, kIdcImageWidth, " ")), 0, wxALL, 4);
  size->Add(add(kIdcImageHeight, new wxStaticText(s, kIdcImageHeight, " ")), 0, wxALL, 4);

  auto* image = new wxStaticBoxSizer(wxVERTICAL, this, "Image");
  wxWindow* i = image->GetStaticBox();
  auto* grid = new wxFlexGridSizer(3, 6, 6);
  grid->Add(new wxStaticText(i, wxID_ANY, "Image Type"), 0, wxALIGN_CENTER_VERTICAL);
  // Kept out of the map because its list and selection go through PutCombo and TakeCombo; the same
  // holds for the quantity field's list below.
  m_type = new wxComboBox(i, kIdcImageType, wxEmptyString, wxDefaultPosition, wxSize(100, -1));
  grid->Add(m_type);
  // Fills the third column of this row; without it "Resolution" would move up beside the type list
  // and shift the rows after it.
  grid->AddSpacer(1);
  grid->Add(new wxStaticText(i, wxID_ANY, "Resolution"), 0, wxALIGN_CENTER_VERTICAL);
  auto* resolution = new CNumericEdit(i, kIdcResolution, 9, 4);
  // Together these settings leave unsigned whole numbers of up to four digits, so 9999 is the
  // largest.
  resolution->Behavior().SetNegativeAllowed(false);
  resolution->Behavior().SetDecimalPlaces(0);
  resolution->Behavior().SetWholeDigits(4);
  grid->Add(add(kIdcResolution, resolution));
  grid->Add(new wxStaticText(i, wxID_ANY, "Dots Per Inch"), 0, wxALIGN_CENTER_VERTICAL);
  image->Add(grid, 0, wxALL, 4);

  auto* quantity = new wxStaticBoxSizer(wxVERTICAL, this, "Quantity");
  wxWindow* q = quantity->GetStaticBox();
  auto* qgrid = new wxFlexGridSizer(2, 6, 6);
  // wxRB_GROUP starts the group and the database button, created later without it, joins in, so
  // choosing one clears the other. Both need the same parent for this.
  qgrid->Add(add(kIdcExportNumberRadio, new wxRadioButton(q, kIdcExportNumberRadio, "&Number of Labels",
                                                          wxDefaultPosition, wxDefaultSize, wxRB_GROUP)),
             0, wxALIGN_CENTER_VERTICAL);
  qgrid->Add(add(kIdcExportNumber, DigitsEdit(q, kIdcExportNumber)));
  qgrid->Add(add(kIdcExportDatabaseRadio, new wxRadioButton(q, kIdcExportDatabaseRadio, "&Read From Database Field")),
             0, wxALIGN_CENTER_VERTICAL);
  m_field = new wxChoice(q, kIdcExportQuantityField, wxDefaultPosition, wxSize(170, -1));
  qgrid->Add(m_field);
  qgrid->Add(add(kIdcCopiesCheck, new wxCheckBox(q, kIdcCopiesCheck, "Id&entical Copies")), 0, wxALIGN_CENTER_VERTICAL);
  qgrid->Add(add(kIdcCopies, DigitsEdit(q, kIdcCopies)));
  qgrid->Add(new wxStaticText(q, wxID_ANY, "&Start Label"), 0, wxALIGN_CENTER_VERTICAL);
  qgrid->Add(add(kIdcExportStartLabel, DigitsEdit(q, kIdcExportStartLabel)));
  quantity->Add(qgrid, 0, wxALL, 4);

  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(size, 0, wxEXPAND | wxBOTTOM, 6);
  left->Add(image, 0, wxEXPAND);
  middle->Add(left, 1, wxEXPAND | wxRIGHT, 6);
  middle->Add(quantity, 1, wxEXPAND);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(path, 0, wxEXPAND | wxALL, 8);
  sizer->Add(naming, 0, wxLEFT | wxRIGHT, 8);
  sizer->Add(middle, 0, wxEXPAND | wxALL, 8);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizer(sizer);
  ApplyDialogFont(this, m_font, 13);

  m_logic.OnInitDialog();
  Put();
  // Fitted after Put, so the size allows for the texts the logic has just supplied.
  sizer->Fit(this);

  // Take has to come first, or Put would write the logic's old values over what the user has just
  // typed. The lambdas below copy this one, since it is a local and they outlive the constructor.
  auto handle = [this](void (CResolutionDlg::*handler)()) {
    Take();
    (m_logic.*handler)();
    Put();
  };
  // Bound to the edit itself, because the other text fields send the same event; their contents
  // are picked up by the next Take.
  resolution->Bind(wxEVT_TEXT, [=](wxCommandEvent&) { handle(&CResolutionDlg::OnChangeResolution); });
  Bind(
      wxEVT_BUTTON, [=](wxCommandEvent&) { handle(&CResolutionDlg::OnBrowse); }, kIdcExportBrowse);
  // Sent when an entry is picked from the list. Text typed into the box waits for the next Take.
  m_type->Bind(wxEVT_COMBOBOX, [=](wxCommandEvent&) { handle(&CResolutionDlg::OnSelChangeImageType); });
  Bind(
      wxEVT_RADIOBUTTON, [=](wxCommandEvent&) { handle(&CResolutionDlg::OnNumberOfLabels); }, kIdcExportNumberRadio);
  Bind(
      wxEVT_RADIOBUTTON, [=](wxCommandEvent&) { handle(&CResolutionDlg::OnReadFromDatabaseField); },
      kIdcExportDatabaseRadio);
  m_field->Bind(wxEVT_CHOICE, [=](wxCommandEvent&) { handle(&CResolutionDlg::OnSelChangeQuantityField); });
  Bind(
      wxEVT_CHECKBOX, [=](wxCommandEvent&) { handle(&CResolutionDlg::OnIdenticalCopies); }, kIdcCopiesCheck);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // Reads the fields once more, since edits without a handler of their own may not have
        // reached the logic yet. When OnOK returns false the dialog simply stays open.
        Take();
        if (m_logic.OnOK()) EndModal(wxID_OK);
      },
      wxID_OK);
}

// Copies everything, whichever field changed, so a handler may alter any part of the logic's state
// and have it shown.
void CResolutionWindow::Put() {
  for (auto& [id, window] : m_controls) PutControl(window, m_logic.Ctl(id));
  // Paths are the system's own text.
  static_cast<wxTextCtrl*>(m_controls[kIdcExportPath])->ChangeValue(ToWx(m_logic.Ctl(kIdcExportPath).text));
  static_cast<wxStaticText*>(m_controls[kIdcNamingMessage])
      ->SetLabel(wxString::FromUTF8(m_logic.Ctl(kIdcNamingMessage).text));
  PutCombo(m_type, m_logic.ImageTypeCombo(), true);
  // A negative selection means no type is chosen; clearing the text keeps an earlier entry from
  // staying in the box.
  if (m_logic.ImageTypeCombo().selection < 0) m_type->SetValue(wxEmptyString);
  PutCombo(m_field, m_logic.QuantityFieldCombo(), m_logic.Ctl(kIdcExportQuantityField).enabled);
  // The labels may have changed width, so the controls are placed again within the window's
  // present size.
  Layout();
}

void CResolutionWindow::Take() {
  // The path is left out because its edit is read-only: the logic already has the exact text, and
  // reading it back could only alter it.
  for (auto& [id, window] : m_controls)
    if (id != kIdcExportPath) TakeControl(window, m_logic.Ctl(id));
  TakeCombo(m_type, m_logic.ImageTypeCombo());
  TakeCombo(m_field, m_logic.QuantityFieldCombo());
}

// Blocks until the dialog closes, and the chosen values stay in the logic object. Cancel returns
// false but does not undo what the handlers have already stored there.
bool RunResolutionDialog(CResolutionDlg& logic) {
  CResolutionWindow dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  return dialog.ShowModal() == wxID_OK;
}

// On cancel the logic keeps its path and filter number unchanged.
bool RunExportSaveAsDialog(CExportSaveAsDlg& logic) {
  // The filter as the toolkit takes it: no empty entry at the end.
  wxString filter = wxString::FromUTF8(CExportSaveAsDlg::kFilter);
  while (filter.EndsWith("|")) filter.RemoveLast();
  wxFileDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, "Save As", ToWx(logic.initialFolder),
                      wxEmptyString, filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  // The logic counts filters from 1 and the toolkit from 0: 2 goes in as 1 and comes back as 2. A
  // stored 0 would give -1, so it is raised to the first filter.
  dialog.SetFilterIndex(std::max(logic.filterIndex - 1, 0));
  if (dialog.ShowModal() != wxID_OK) return false;
  logic.path = dialog.GetPath().utf8_string();
  logic.filterIndex = dialog.GetFilterIndex() + 1;
  return true;
}

}  // namespace zt
