// The "Printer Control" window over CPrinterControlDlg: the printer's name, its command list, the custom
// command edit and the buttons; every action goes to the logic and the window then shows its state.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

class wxButton;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

namespace zt {

class CPrinterControlDlg;

class CPrinterControlWindow : public wxDialog {
 public:
  CPrinterControlWindow(wxWindow* parent, CPrinterControlDlg& logic);

  wxComboBox* Commands() const { return m_commands; }
  wxTextCtrl* CustomEdit() const { return m_custom; }

 private:
  void ShowState();
  void ReadCustomEdit();
  void OnInsertSpecialChar();

  CPrinterControlDlg& m_logic;
  wxFont m_font;
  wxStaticText* m_printer = nullptr;
  wxComboBox* m_commands = nullptr;
  wxTextCtrl* m_custom = nullptr;
  wxButton* m_send = nullptr;
  wxButton* m_insert = nullptr;
};

bool RunPrinterControlDialog(CPrinterControlDlg& logic);

}  // namespace zt
