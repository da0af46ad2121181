/*
 * Shows a dialog for sending commands to a printer, with the decisions left to a
 * CPrinterControlDlg owned by the caller. The constructor lays out the controls, lets the logic
 * initialise itself and then copies its lists and texts over. Afterwards ShowState carries state
 * from the logic to the controls, and ReadCustomEdit carries the typed text and selection back,
 * which has to happen before a logic call that uses them.
 */
#include "ui/print/printer_control_window.h"

#include <wx/wx.h>

#include <algorithm>

#include "print/printer_control_dlg.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {

CPrinterControlWindow::CPrinterControlWindow(wxWindow* parent, CPrinterControlDlg& logic)
    : wxDialog(parent, wxID_ANY, "Printer Control"), m_logic(logic) {
  auto* printerBox = new wxStaticBoxSizer(wxVERTICAL, this, "Printer");
  m_printer = new wxStaticText(printerBox->GetStaticBox(), CPrinterControlDlg::kPrinterTextId, "Printer");
  printerBox->Add(m_printer, 0, wxALL | wxEXPAND, 6);

  auto* commandBox = new wxStaticBoxSizer(wxVERTICAL, this, "Commands");
  wxWindow* box = commandBox->GetStaticBox();
  m_commands = new wxComboBox(box, CPrinterControlDlg::kCommandComboId, wxEmptyString, wxDefaultPosition,
                              wxSize(260, -1), 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY);
  m_send = new wxButton(box, CPrinterControlDlg::kSendId, "Send Command");
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(m_commands, 1, wxRIGHT | wxALIGN_CENTER_VERTICAL, 8);
  top->Add(m_send, 0, wxALIGN_CENTER_VERTICAL);
  m_custom = new wxTextCtrl(box, CPrinterControlDlg::kCustomEditId, wxEmptyString, wxDefaultPosition, wxSize(420, 120),
                            wxTE_MULTILINE | wxVSCROLL);
  m_insert = new wxButton(box, CPrinterControlDlg::kInsertSpecialId, "Insert Special Char");
  commandBox->Add(top, 0, wxALL | wxEXPAND, 6);
  commandBox->Add(m_custom, 1, wxLEFT | wxRIGHT | wxEXPAND, 6);
  commandBox->Add(m_insert, 0, wxALL | wxALIGN_RIGHT, 6);

  // The id wxID_OK lets wx close the dialog without a handler here, and RunPrinterControlDialog
  // then returns true.
  auto* close = new wxButton(this, wxID_OK, "Close");
  close->SetDefault();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(printerBox, 0, wxALL | wxEXPAND, 8);
  sizer->Add(commandBox, 1, wxLEFT | wxRIGHT | wxEXPAND, 8);
  sizer->Add(close, 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizer(sizer);
  wxWindow* const parents[] = {this, printerBox->GetStaticBox(), box};
  for (wxWindow* parentOfControls : parents) ApplyDialogFont(parentOfControls, m_font, 13);
  SetEscapeId(wxID_CANCEL);

  m_logic.OnInitDialog();
  // The items keep the order of m_commands, so the combo's index can be passed to the logic as it
  // is.
  for (const std::string& name : m_logic.m_commands) m_commands->Append(ToWx(name));
  m_custom->ChangeValue(ToWx(m_logic.m_customText));
  // Runs before Fit so that the printer text counts in the dialog's size.
  ShowState();
  sizer->Fit(this);

  // Bound on the dialog, so that a press reaching it by id acts as a click on the control.
  Bind(
      wxEVT_COMBOBOX,
      [this](wxCommandEvent&) {
        m_logic.OnSelchangeCommand(m_commands->GetSelection());
        ShowState();
      },
      CPrinterControlDlg::kCommandComboId);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The logic sees the edit only through this call; without it, the command would go out
        // with the text last read.
        ReadCustomEdit();
        m_logic.OnSendCommand();
      },
      CPrinterControlDlg::kSendId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnInsertSpecialChar(); }, CPrinterControlDlg::kInsertSpecialId);
}

void CPrinterControlWindow::ShowState() {
  m_printer->SetLabel(ToWx(m_logic.m_printerText));
  // An index outside the list, such as -1, or 3 with three commands, leaves the combo's selection
  // as it is.
  if (m_logic.m_selection >= 0 && unsigned(m_logic.m_selection) < m_commands->GetCount())
    m_commands->SetSelection(m_logic.m_selection);
  m_commands->Enable(m_logic.m_commandsEnabled);
  m_send->Enable(m_logic.m_commandsEnabled);
  m_custom->Enable(m_logic.m_customEnabled);
  m_insert->Enable(m_logic.m_customEnabled);
}

void CPrinterControlWindow::ReadCustomEdit() {
  m_logic.m_customText = FromWx(m_custom->GetValue());
  long from = 0, to = 0;
  // Without a selection both ends are the caret position.
  m_custom->GetSelection(&from, &to);
  m_logic.m_selectionStart = size_t(std::max(0L, from));
  m_logic.m_selectionEnd = size_t(std::max(0L, to));
}

void CPrinterControlWindow::OnInsertSpecialChar() {
  ReadCustomEdit();
  const size_t start = std::min(m_logic.m_selectionStart, m_logic.m_selectionEnd);
  const size_t end = std::max(m_logic.m_selectionStart, m_logic.m_selectionEnd);
  const std::string before = m_logic.m_customText;
  // Cleared first so that only a request made by this call moves the focus.
  m_logic.m_focusCustom = false;
  m_logic.OnInsertSpecialChar();
  // With "ABCD", 1 to 3 selected and "x" inserted, the logic's text is "AxD" and its selection end
  // 2; the one character from 1 is cut out and replaces "BC" in the edit. Unchanged text means
  // there is nothing to replace.
  if (m_logic.m_customText != before) {
    // Replace only the selection, so the edit keeps the rest of its text as typed.
    const size_t insertedEnd = m_logic.m_selectionEnd;
    const std::string inserted = Mid(m_logic.m_customText, int(start), int(insertedEnd - start));
    m_custom->Replace(long(start), long(end), ToWx(inserted));
    m_custom->SetInsertionPoint(long(insertedEnd));
  }
  if (m_logic.m_focusCustom) m_custom->SetFocus();
}

bool RunPrinterControlDialog(CPrinterControlDlg& logic) {
  CPrinterControlWindow window(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  return window.ShowModal() == wxID_OK;
}

}  // namespace zt
