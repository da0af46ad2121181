/*
 * Wraps a logic object, owned by the caller, in a modal wxWidgets dialog. The constructor reads
 * the starting state from the logic, builds the controls, copies the texts into them and binds
 * events last. After that each change of the function goes straight to the logic, and the visible
 * parameter rows are read back from it. The parameter texts travel to the logic only on OK, and
 * the logic's answer decides whether the dialog closes.
 */
#include "ui/model/apply_function_window.h"

#include <wx/combobox.h>
#include <wx/wx.h>

#include "model/apply_function_dlg.h"
#include "ui/controls/numeric_edit.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {

CApplyFunctionWindow::CApplyFunctionWindow(wxWindow* parent, CApplyFunctionDlg& logic)
    : wxDialog(parent, wxID_ANY, "Apply Function"), m_logic(logic) {
  // Must run before the controls are built, because the combo items, the labels and the starting
  // texts below are read from the logic.
  m_logic.OnInitDialog();

  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Apply Function to Field");
  wxStaticBox* box = group->GetStaticBox();
  wxArrayString items;
  for (const std::string& item : m_logic.Function().items) items.Add(ToWx(item));
  m_function =
      new wxComboBox(box, kFunctionId, wxEmptyString, wxDefaultPosition, wxSize(180, -1), items, wxCB_DROPDOWN);
  m_countLabel = new wxStaticText(box, wxID_ANY, "Number of Decimal Places");
  m_count = new CNumericEdit(box, kCountId, 3, 3);
  m_padLabel = new wxStaticText(box, wxID_ANY, ToWx(m_logic.PadParameter().label));
  m_pad = new wxTextCtrl(box, kPadId);
  m_pad->SetMaxLength(CApplyFunctionDlg::kPadLimit);
  m_startLabel = new wxStaticText(box, wxID_ANY, ToWx(m_logic.StartParameter().label));
  m_start = new CNumericEdit(box, kStartId, 3, 3);
  for (CNumericEdit* edit : {m_count, m_start}) {
    edit->Behavior().SetNegativeAllowed(false);
    edit->SetMinSize(wxSize(60, -1));
  }
  m_pad->SetMinSize(wxSize(60, -1));

  // Two columns, label and field. The sizer gives hidden windows no space, so a row whose label
  // and field are both hidden closes up.
  auto* rows = new wxFlexGridSizer(2, 6, 10);
  rows->Add(new wxStaticText(box, wxID_ANY, "Function"), 0, wxALIGN_CENTER_VERTICAL);
  rows->Add(m_function);
  rows->Add(m_countLabel, 0, wxALIGN_CENTER_VERTICAL);
  rows->Add(m_count);
  rows->Add(m_padLabel, 0, wxALIGN_CENTER_VERTICAL);
  rows->Add(m_pad);
  rows->Add(m_startLabel, 0, wxALIGN_CENTER_VERTICAL);
  rows->Add(m_start);
  group->Add(rows, 1, wxALL | wxEXPAND, 8);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(group, 1, wxALL | wxEXPAND, 8);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizer(sizer);
  ApplyDialogFont(this, m_font, 13);
  // The fields are children of the static box and not of the dialog, so the box needs its own
  // call.
  ApplyDialogFont(box, m_font, 13);

  // A negative selection means that no list item is chosen, and the logic's free text is shown
  // instead. ChangeValue sends no text event.
  if (m_logic.Function().selection >= 0)
    m_function->SetSelection(m_logic.Function().selection);
  else
    m_function->ChangeValue(ToWx(m_logic.Function().text));
  m_count->ChangeValue(ToWx(m_logic.CountEdit().GetText()));
  m_pad->ChangeValue(ToWx(m_logic.PadText()));
  m_start->ChangeValue(ToWx(m_logic.StartEdit().GetText()));
  sizer->Fit(this);
  ShowParameters();

  m_function->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    m_logic.Function().selection = m_function->GetSelection();
    m_logic.OnSelchangeFunction();
    ShowParameters();
  });
  // Typing reports each change of the text to the logic, so the rows can switch while the user is
  // still typing. Skip lets further handlers see the event as well.
  m_function->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();
    m_logic.Function().text = FromWx(m_function->GetValue());
    m_logic.OnEditchangeFunction();
    ShowParameters();
  });
  // This handler does not skip the event, so the stock OK handling of wxDialog does not close the
  // window by itself.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

// Only the count label gets a new text here; the pad and start labels keep the one given at
// construction and are just shown or hidden.
void CApplyFunctionWindow::ShowParameters() {
  m_countLabel->SetLabel(ToWx(m_logic.CountParameter().label));
  m_countLabel->Show(m_logic.CountParameter().visible);
  m_count->Show(m_logic.CountParameter().visible);
  m_padLabel->Show(m_logic.PadParameter().visible);
  m_pad->Show(m_logic.PadParameter().visible);
  m_startLabel->Show(m_logic.StartParameter().visible);
  m_start->Show(m_logic.StartParameter().visible);
  // The dialog takes the size of what it now shows: a field shown later must not fall outside it.
  GetSizer()->Fit(this);
  Layout();
}

// Sends the function text first and lets the logic act on it, then stores all three parameters,
// hidden ones included. When the logic refuses, the dialog stays open with the input intact.
void CApplyFunctionWindow::OnOk() {
  m_logic.Function().text = FromWx(m_function->GetValue());
  m_logic.OnEditchangeFunction();
  m_logic.CountEdit().SetText(FromWx(m_count->GetValue()));
  m_logic.PadText() = FromWx(m_pad->GetValue());
  m_logic.StartEdit().SetText(FromWx(m_start->GetValue()));
  if (m_logic.OnOK()) EndModal(wxID_OK);
}

// The parent is the top-level window that holds the focus, else the application's top window, else
// null. The result stays in the logic after the window is gone.
bool RunApplyFunctionDialog(CApplyFunctionDlg& logic) {
  wxWindow* focus = wxWindow::FindFocus();
  wxWindow* parent = focus ? wxGetTopLevelParent(focus) : nullptr;
  if (!parent && wxTheApp) parent = wxTheApp->GetTopWindow();
  CApplyFunctionWindow window(parent, logic);
  return window.ShowModal() == wxID_OK;
}

}  // namespace zt
