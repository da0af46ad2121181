/*
 * Builds the wxWidgets windows for the scan dialogs and connects them to logic objects that hold
 * the values and make the decisions. A dialog creates its controls under the logic's own ids, lets
 * OnInitDialog prepare the values, then copies them into the controls. On a button or checkbox
 * event the controls are read back before the logic runs, and the result is shown again where the
 * logic may have changed it. OK closes a dialog only when the logic accepts the values. The
 * Process Queue window is different: it is modeless, is hidden instead of closed, and is reached
 * through a holder that tolerates its destruction.
 */
#include "ui/automation/scan_option_dialogs.h"

#include <wx/listctrl.h>
#include <wx/wx.h>

#include <cctype>

#include "ui/controls/masked_edit.h"
#include "ui/controls/numeric_edit.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {
namespace {

// Codes from 128 up are refused first, because std::isalnum is undefined for values beyond an
// unsigned char; so 233 gives 0 whatever the locale.
int IsLetterOrDigit(int c) { return c < 128 && std::isalnum(c); }

// ".???" with "?" a letter or a digit.
CMaskedEdit* ExtensionEdit(wxWindow* parent, int id) {
  auto* edit = new CMaskedEdit(parent, id);
  edit->Behavior().GetSymbols().emplace_back('?', IsLetterOrDigit);
  edit->Behavior().SetMask(".???");
  edit->SetMaxLength(10);
  return edit;
}

// Three whole digits, no decimals, no sign.
CNumericEdit* SecondsEdit(wxWindow* parent, int id) { return new CNumericEdit(parent, id, -3, 0); }

// Does nothing when the id was not found or is no text control. ChangeValue, unlike SetValue,
// sends no text event, and an unchanged text is not written again, which leaves the caret alone.
void PutText(wxWindow* window, const ScanDialogControl& c) {
  auto* edit = dynamic_cast<wxTextCtrl*>(window);
  if (!edit) return;
  const wxString text = ToWx(c.text);
  if (edit->GetValue() != text) edit->ChangeValue(text);
  edit->Enable(c.enabled);
}

// Reads only the text back; the enabled state is decided by the logic and flows one way, through
// PutText.
void TakeText(wxWindow* window, ScanDialogControl& c) {
  if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) c.text = FromWx(edit->GetValue());
}

// The fixed caption width lines the controls up in one column across rows, and the control takes
// whatever width is left.
wxSizer* Row(wxWindow* parent, const char* label, wxWindow* control, wxWindow* button = nullptr) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* caption = new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxSize(170, -1));
  row->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
  if (button) row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  return row;
}

wxButton* BrowseButton(wxWindow* parent, int id) {
  return new wxButton(parent, id, "...", wxDefaultPosition, wxSize(32, -1), wxBU_EXACTFIT);
}

// Call this after all rows are added. The font goes on before Fit, because it changes the sizes
// that Fit measures.
void Finish(wxDialog* dialog, wxSizer* rows, wxFont& font) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(rows, 1, wxEXPAND | wxALL, 10);
  sizer->Add(dialog->CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
  dialog->SetSizer(sizer);
  ApplyDialogFont(dialog, font, 13);
  sizer->Fit(dialog);
  dialog->CentreOnScreen();
}

// Evaluated at each call, so a dialog gets the main window of that moment, or null when there is
// no application object.
wxWindow* Parent() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

}  // namespace

// Keeps a reference to the logic, which must outlive the dialog and holds the results after it
// closes.
CDirectoryScanWindow::CDirectoryScanWindow(wxWindow* parent, CDirectoryScanDlg& logic)
    : wxDialog(parent, wxID_ANY, "Directory Scanning"), m_logic(logic) {
  using D = CDirectoryScanDlg;
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* folder = new wxTextCtrl(this, D::kFolder, "", wxDefaultPosition, wxSize(300, -1));
  rows->Add(Row(this, "Directory to monitor:", folder, BrowseButton(this, D::kBrowse)), 0, wxEXPAND | wxBOTTOM, 6);
  rows->Add(Row(this, "File mask:", new wxTextCtrl(this, D::kMask)), 0, wxEXPAND | wxBOTTOM, 6);
  rows->Add(Row(this, "File lockout time (seconds):", SecondsEdit(this, D::kLockout)), 0, wxEXPAND | wxBOTTOM, 6);
  rows->Add(new wxCheckBox(this, D::kRename, "Rename File"), 0, wxBOTTOM, 6);
  rows->Add(Row(this, "New extension:", ExtensionEdit(this, D::kExtension)), 0, wxEXPAND | wxBOTTOM, 6);
  wxArrayString pages;
  for (const std::string& choice : m_logic.AnsiCodePageChoices()) pages.Add(ToWx(choice));
  rows->Add(Row(this, "Code page of ANSI files:", new wxChoice(this, D::kAnsiCodePage, wxDefaultPosition,
                                                               wxDefaultSize, pages)),
            0, wxEXPAND);
  Finish(this, rows, m_font);

  // Runs once the controls exist, since Put finds them by id and silently passes over a missing
  // one.
  m_logic.OnInitDialog();
  Put();
  Bind(
      wxEVT_CHECKBOX,
      [this](wxCommandEvent&) {
        // The logic must see the new tick before it reacts; Put then shows the outcome, such as
        // the extension field being disabled when renaming is off.
        Take();
        m_logic.OnRenameClicked();
        Put();
      },
      D::kRename);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // Without this Take, the Put below would overwrite anything typed since the last exchange
        // with the logic's older values.
        Take();
        m_logic.OnBrowse();
        Put();
      },
      D::kBrowse);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The event is not skipped, so wxDialog does not close on its own when OnOK refuses. No
        // Put follows a refusal, so the typed values stay for correction. Cancel is left to
        // wxDialog, which ends with wxID_CANCEL and reads nothing back.
        Take();
        if (m_logic.OnOK()) EndModal(wxID_OK);
      },
      wxID_OK);
}

void CDirectoryScanWindow::Put() {
  using D = CDirectoryScanDlg;
  PutText(FindWindow(D::kFolder), m_logic.Ctl(D::kFolder));
  for (int id : {D::kMask, D::kLockout, D::kExtension}) PutText(FindWindow(id), m_logic.Ctl(id));
  if (auto* rename = dynamic_cast<wxCheckBox*>(FindWindow(D::kRename)))
    rename->SetValue(m_logic.Ctl(D::kRename).checked);
  // A text that matches no entry leaves the selection as it was.
  if (auto* pages = dynamic_cast<wxChoice*>(FindWindow(D::kAnsiCodePage)))
    pages->SetStringSelection(ToWx(m_logic.Ctl(D::kAnsiCodePage).text));
}

// The counterpart of Put, to be called before any logic method that depends on what the user
// entered. A code page list with no selection yields an empty text.
void CDirectoryScanWindow::Take() {
  using D = CDirectoryScanDlg;
  TakeText(FindWindow(D::kFolder), m_logic.Ctl(D::kFolder));
  for (int id : {D::kMask, D::kLockout, D::kExtension}) TakeText(FindWindow(id), m_logic.Ctl(id));
  if (auto* rename = dynamic_cast<wxCheckBox*>(FindWindow(D::kRename)))
    m_logic.Ctl(D::kRename).checked = rename->GetValue();
  if (auto* pages = dynamic_cast<wxChoice*>(FindWindow(D::kAnsiCodePage)))
    m_logic.Ctl(D::kAnsiCodePage).text = FromWx(pages->GetStringSelection());
}

CEmailScanWindow::CEmailScanWindow(wxWindow* parent, CEmailScanDialog& logic)
    : wxDialog(parent, wxID_ANY, "Email Scan Options"), m_logic(logic) {
  using E = CEmailScanDialog;
  const int longest = static_cast<int>(E::kMaxTextLength);
  auto* server = new wxTextCtrl(this, E::kServer, "", wxDefaultPosition, wxSize(300, -1));
  auto* user = new wxTextCtrl(this, E::kUser);
  auto* saveFolder = new wxTextCtrl(this, E::kSaveFolder);
  // Limits typing to the longest text the logic allows for these fields.
  for (wxTextCtrl* edit : {server, user, saveFolder}) edit->SetMaxLength(longest);
  auto* rows = new wxBoxSizer(wxVERTICAL);
  rows->Add(Row(this, "Mail server:", server), 0, wxEXPAND | wxBOTTOM, 6);
  rows->Add(Row(this, "User name:", user), 0, wxEXPAND | wxBOTTOM, 6);
  rows->Add(
      Row(this, "Password:", new wxTextCtrl(this, E::kPassword, "", wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD)),
      0, wxEXPAND | wxBOTTOM, 6);
  rows->Add(Row(this, "Subject filter:", new wxTextCtrl(this, E::kSubject)), 0, wxEXPAND | wxBOTTOM, 6);
  rows->Add(Row(this, "Save email to:", saveFolder, BrowseButton(this, E::kBrowse)), 0, wxEXPAND | wxBOTTOM, 6);
  rows->Add(Row(this, "Save extension:", ExtensionEdit(this, E::kExtension)), 0, wxEXPAND | wxBOTTOM, 6);
  rows->Add(Row(this, "Check interval (seconds):", SecondsEdit(this, E::kInterval)), 0, wxEXPAND);
  Finish(this, rows, m_font);

  m_logic.OnInitDialog();
  Put();
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // As in the directory dialog, typed values are saved to the logic first so that showing
        // the browsed folder does not undo them.
        Take();
        m_logic.OnBrowse();
        Put();
      },
      E::kBrowse);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        Take();
        if (m_logic.OnOK()) EndModal(wxID_OK);
      },
      wxID_OK);
}

// All fields here are text, the password included, so PutText covers the whole dialog. A new field
// must be added both here and in Take.
void CEmailScanWindow::Put() {
  using E = CEmailScanDialog;
  PutText(FindWindow(E::kSaveFolder), m_logic.Ctl(E::kSaveFolder));
  for (int id : {E::kServer, E::kUser, E::kPassword, E::kSubject, E::kExtension, E::kInterval})
    PutText(FindWindow(id), m_logic.Ctl(id));
}

void CEmailScanWindow::Take() {
  using E = CEmailScanDialog;
  TakeText(FindWindow(E::kSaveFolder), m_logic.Ctl(E::kSaveFolder));
  for (int id : {E::kServer, E::kUser, E::kPassword, E::kSubject, E::kExtension, E::kInterval})
    TakeText(FindWindow(id), m_logic.Ctl(id));
}

// Has no Put and Take of its own: the values go into the controls once at the start and come back
// only on OK.
CScheduleWindow::CScheduleWindow(wxWindow* parent, CScheduleDialog& logic)
    : wxDialog(parent, wxID_ANY, "Schedule Auto-Restart of Scanning"), m_logic(logic) {
  using S = CScheduleDialog;
  auto* rows = new wxBoxSizer(wxVERTICAL);
  rows->Add(Row(this, "Hour (0 to 23):", new wxTextCtrl(this, S::kHour)), 0, wxEXPAND | wxBOTTOM, 6);
  rows->Add(Row(this, "Minute (0 to 59):", new wxTextCtrl(this, S::kMinute)), 0, wxEXPAND);
  Finish(this, rows, m_font);

  m_logic.OnInitDialog();
  for (int id : {S::kHour, S::kMinute}) PutText(FindWindow(id), m_logic.Ctl(id));
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The texts are passed on unchecked, since the ranges are the logic's business. An hour of
        // "24" reaches OnOK, which refuses it, and the dialog stays open.
        for (int id : {S::kHour, S::kMinute}) TakeText(FindWindow(id), m_logic.Ctl(id));
        if (m_logic.OnOK()) EndModal(wxID_OK);
      },
      wxID_OK);
}

CProcessViewWindow::CProcessViewWindow(wxWindow* parent, CProcessViewDlg& logic)
    : wxDialog(parent, wxID_ANY, "Process Queue", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_logic(logic) {
  m_list =
      new wxListCtrl(this, CProcessViewDlg::kList, wxDefaultPosition, wxSize(360, 240), wxLC_REPORT | wxLC_SINGLE_SEL);
  m_list->InsertColumn(0, CProcessViewDlg::kColumnTitle, wxLIST_FORMAT_LEFT, CProcessViewDlg::kColumnWidth);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_list, 1, wxEXPAND | wxALL, 8);
  // Assembled by hand so that the OK button can read "Close". Realize must come after the buttons
  // are added, as it puts them in the platform's order.
  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(this, wxID_OK, "Close"));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
  buttons->Realize();
  sizer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizer(sizer);
  ApplyDialogFont(this, m_font, 13);
  sizer->Fit(this);
  // Both buttons only hide the window, so the holder's pointer stays valid and ShowQueue can bring
  // the same window back.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { wxDialog::Hide(); }, wxID_OK);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { wxDialog::Hide(); }, wxID_CANCEL);
  // The window lives until the program exits.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // A close that cannot be refused is passed on to the default handling. Any other is vetoed,
    // which tells the caller that the window still exists, and becomes a hide.
    if (!event.CanVeto()) {
      event.Skip();
      return;
    }
    event.Veto();
    wxDialog::Hide();
  });
}

// The logic is refreshed before its rows are read, and the old rows are cleared so that repeated
// calls do not pile up duplicates. The list is a snapshot taken at this call.
void CProcessViewWindow::ShowQueue() {
  m_logic.RefreshQueueList();
  m_list->DeleteAllItems();
  // The rows come newest first; each goes in at the bottom so that the list keeps that order.
  for (const std::string& path : m_logic.Rows()) m_list->InsertItem(m_list->GetItemCount(), ToWx(path));
  wxDialog::Show(true);
  Raise();
}

// The weak reference is null if wxWidgets has already destroyed the window along with its parent,
// which prevents a second destruction.
CProcessQueueWindow::~CProcessQueueWindow() {
  if (m_window) m_window->Destroy();
}

// Does nothing once the window is gone, and the same holds for Hide.
void CProcessQueueWindow::Show() {
  if (m_window) m_window->ShowQueue();
}

void CProcessQueueWindow::Hide() {
  if (m_window) m_window->Hide();
}

bool CProcessQueueWindow::IsShown() const { return m_window && m_window->IsShown(); }

// Blocks until the dialog ends and returns true only for an accepted OK; the entered values are
// then in the logic.
bool RunDirectoryScanDialog(CDirectoryScanDlg& logic) {
  CDirectoryScanWindow dialog(Parent(), logic);
  return dialog.ShowModal() == wxID_OK;
}

bool RunEmailScanDialog(CEmailScanDialog& logic) {
  CEmailScanWindow dialog(Parent(), logic);
  return dialog.ShowModal() == wxID_OK;
}

bool RunScheduleDialog(CScheduleDialog& logic) {
  CScheduleWindow dialog(Parent(), logic);
  return dialog.ShowModal() == wxID_OK;
}

// Only registers the factory; the window is created when the factory is called, and stays hidden
// until ShowQueue because a new wxDialog is not shown by itself. Without an application object the
// factory returns null, so its caller must expect that. The logic passed in must outlive the
// window, which keeps a reference to it.
void InstallProcessQueueWindow() {
  SetProcessQueueWindowFactory([](CProcessViewDlg& logic) -> std::unique_ptr<IProcessQueueWindow> {
    if (!wxTheApp) return nullptr;
    auto* window = new CProcessViewWindow(Parent(), logic);
    return std::make_unique<CProcessQueueWindow>(window);
  });
}

}  // namespace zt
