// Printer Number Setup and its Add Printer dialog over their logic.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include "print/printer_numbers.h"

// Forward declarations are enough because the classes below hold only pointers to these controls.
class wxComboBox;
class wxListCtrl;
class wxTextCtrl;

namespace zt {

class CPrinterNumberWindow : public wxDialog {
 public:
  // The constructor binds its button handlers by these ids, so they must stay distinct within the
  // window.
  static constexpr int kListId = 1000, kAddId = 1377, kRemoveId = 1378, kEditId = 1379;
  CPrinterNumberWindow(wxWindow* parent, CPrinterNumberDlg& logic);
  wxListCtrl* List() const { return m_list; }

 private:
  void FillList();
  long Selected() const;

  // Borrowed, not owned: the logic must outlive the window. The controls belong to their wxWidgets
  // parent and are not deleted here.
  CPrinterNumberDlg& m_logic;
  wxListCtrl* m_list = nullptr;
  wxFont m_font;
};

class CAddPrinterNumWindow : public wxDialog {
 public:
  static constexpr int kPrinterId = 1053, kNumberId = 1099;
  CAddPrinterNumWindow(wxWindow* parent, CAddPrinterNumDlg& logic);
  wxComboBox* Printer() const { return m_printer; }
  wxTextCtrl* Number() const { return m_number; }

 private:
  CAddPrinterNumDlg& m_logic;
  wxComboBox* m_printer = nullptr;
  wxTextCtrl* m_number = nullptr;
  wxFont m_font;
};

// Blocks until the dialog closes and returns true only when it ended with OK.
bool RunPrinterNumberDialog(CPrinterNumberDlg& logic);
bool RunAddPrinterNumDialog(CAddPrinterNumDlg& logic);

}  // namespace zt
